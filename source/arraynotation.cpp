#include "source/arraynotation.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/numbers.hpp"
#include "platform/unicode.hpp"

namespace quillmote {
namespace {

using platform::hexadecimal;

constexpr std::string_view separator = ", ";

std::string escapeOf(char32_t code) {
  switch (code) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\v': return "\\v";
    case '\0': return "\\0";
  }
  if (code <= 0xFF) return "\\x" + hexadecimal(code, 2);
  if (code <= 0xFFFF) return "\\u" + hexadecimal(code, 4);
  return "\\U" + hexadecimal(code, 8);
}

std::string byteForm(std::string_view text) {
  std::string form = "x\"";
  for (const char byte : text) form += hexadecimal(static_cast<unsigned char>(byte), 2) + ' ';
  form.back() = '"';
  return form + 'c';
}

/// A separator and a byte's number, padded so that one move of a fixed size copies any of them.
struct Numeral {
  std::array<char, 7> text;
  std::uint8_t size;
};

std::array<Numeral, 256> makeNumerals() {
  std::array<Numeral, 256> numerals{};
  for (int byte = 0; auto& [text, size] : numerals) {
    char* digits = std::ranges::copy(separator, text.begin()).out;
    const char* end = std::to_chars(digits, text.end(), static_cast<std::int8_t>(byte++)).ptr;
    size = static_cast<std::uint8_t>(end - text.begin());
  }
  return numerals;
}

}  // namespace

std::string textNotation(std::string_view text) {
  std::string quoted = "\"";
  for (std::string_view rest = text; !rest.empty();) {
    const auto [code, size, valid] = platform::firstCharacter(rest);
    if (!valid || code == 0xFFFE || code == 0xFFFF) return byteForm(text);
    if (code != '"' && code != '\\' && platform::isGraphical(code))
      quoted += rest.substr(0, size);
    else
      quoted += escapeOf(code);
    rest.remove_prefix(size);
  }
  return quoted + '"';
}

std::string arrayNotation(std::span<const std::string> texts) {
  std::string notation = "[";
  for (const std::string& text : texts) {
    if (&text != &texts.front()) notation += separator;
    notation += textNotation(text);
  }
  return notation + ']';
}

void byteArrayNotation(std::string_view bytes,
                       const std::function<void(std::string_view)>& takePiece) {
  constexpr std::size_t bytesPerPiece = 16384;
  const std::array numerals = makeNumerals();
  std::string piece(std::min(bytes.size(), bytesPerPiece) * sizeof(Numeral), '\0');

  takePiece("[");
  for (std::size_t start = 0; start < bytes.size(); start += bytesPerPiece) {
    char* end = piece.data();
    for (const char byte : bytes.substr(start, bytesPerPiece)) {
      const Numeral numeral = numerals[static_cast<unsigned char>(byte)];
      std::memcpy(end, &numeral, sizeof numeral);
      end += numeral.size;
    }
    takePiece({piece.data() + (start == 0 ? separator.size() : 0), end});
  }
  takePiece("]");
}

}  // namespace quillmote
