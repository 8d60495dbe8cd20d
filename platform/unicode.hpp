#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

struct Character {
  char32_t code;
  std::size_t size;  ///< In bytes.
  bool valid;
};

/// Decodes the start of a non-empty text. What is not UTF-8 (a stray or cut sequence, an overlong
/// form, a surrogate, a code above U+10FFFF) gives its first byte as an invalid character.
Character firstCharacter(std::string_view text);

void appendUtf8(std::string& text, char32_t code);

/// Whether the general category is L, M, N, P, S or Zs in Unicode 15.0, whatever the locale.
bool isGraphical(char32_t code);

}  // namespace platform
