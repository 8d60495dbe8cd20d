#include "platform/unicode.hpp"

#include <algorithm>
#include <array>
#include <bit>

namespace platform {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

constexpr auto graphicalRanges = std::to_array<Range>({
#include "platform/graphical.inc"
});

std::size_t encodedSize(char32_t code) {
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  return code < 0x10000 ? 3 : 4;
}

}  // namespace

Character firstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return {lead, 1, true};

  const Character invalid{lead, 1, false};
  const auto size = static_cast<std::size_t>(std::countl_one(lead));
  if (size < 2 || size > 4 || size > text.size()) return invalid;

  char32_t code = lead & (0x7FU >> size);
  for (const char byte : text.substr(1, size - 1)) {
    if ((byte & 0xC0) != 0x80) return invalid;
    code = code << 6 | static_cast<char32_t>(byte & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (encodedSize(code) != size || surrogate || code > 0x10FFFF) return invalid;
  return {code, size, true};
}

void appendUtf8(std::string& text, char32_t code) {
  constexpr std::array<char32_t, 4> leadMarks{0x00, 0xC0, 0xE0, 0xF0};
  std::size_t following = encodedSize(code) - 1;
  text += static_cast<char>(leadMarks[following] | code >> (6 * following));
  while (following-- > 0) text += static_cast<char>(0x80 | (code >> (6 * following) & 0x3F));
}

bool isGraphical(char32_t code) {
  const auto* range = std::ranges::lower_bound(graphicalRanges, code, {}, &Range::last);
  return range != graphicalRanges.end() && range->first <= code;
}

}  // namespace platform
