#pragma once

// What the reader and the writer both know about strings.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace json {

/// The bytes with a two-character escape and, at the same index, the letter after the backslash.
inline constexpr std::string_view escapedBytes = "\n\r\t\"\\/\b\f";
inline constexpr std::string_view escapeLetters = "nrt\"\\/bf";

/// For one unsigned byte, or for each byte of a vector.
auto needsEscape(auto bytes) {
  return (bytes < 0x20) | (bytes == '"') | (bytes == '\\') | (bytes == '/') | (bytes == 0x7F);
}

/// How many bytes at the start of `text` need no escape. Every byte of a mail passes through here,
/// so it looks at sixteen at a time.
inline std::size_t plainRunLength(std::string_view text) {
  static_assert(std::endian::native == std::endian::little);
  using Block [[gnu::vector_size(16)]] = unsigned char;

  std::size_t length = 0;
  for (Block block; length + sizeof block <= text.size(); length += sizeof block) {
    std::memcpy(&block, &text[length], sizeof block);
    const auto [low, high] = std::bit_cast<std::array<std::uint64_t, 2>>(needsEscape(block));
    if ((low | high) == 0) continue;
    const int plainBits = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
    return length + static_cast<std::size_t>(plainBits / 8);
  }
  while (length < text.size() && !needsEscape(static_cast<unsigned char>(text[length]))) ++length;
  return length;
}

}  // namespace json
