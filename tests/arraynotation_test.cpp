#include "source/arraynotation.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/unicode.hpp"

namespace {

using namespace std::string_literals;

std::string numbersOf(std::string_view bytes) {
  std::string text;
  quillmote::byteArrayNotation(bytes, [&](std::string_view piece) { text += piece; });
  return text;
}

TEST(ArrayNotation, WritesTexts) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{}, "[]"},
      {{"", "Inbox", ""}, R"(["", "Inbox", ""])"},
      {{"a@1:2/ é\u0301\u00A0\uFFFD\U0001F6DC"}, "[\"a@1:2/ é\u0301\u00A0\uFFFD\U0001F6DC\"]"},
      {{"\"\\\n\r\t\a\b\f\v\0"s}, R"(["\"\\\n\r\t\a\b\f\v\0"])"},
      {{"\x1B\x7F\u0085\u00AD"}, R"(["\x1B\x7F\x85\xAD"])"},
      {{"\u0378\u200B\u2028\uE000\uFDD0"}, R"(["\u0378\u200B\u2028\uE000\uFDD0"])"},
      {{"\U0001FFFE\U0002EBF0\U0010FFFF"}, R"(["\U0001FFFE\U0002EBF0\U0010FFFF"])"},
      {{"\xFF", "A\xC3", "\uFFFE", "\n\uFFFF"},
       R"([x"FF"c, x"41 C3"c, x"EF BF BE"c, x"0A EF BF BF"c])"},
  };
  for (const auto& [texts, notation] : cases) EXPECT_EQ(quillmote::arrayNotation(texts), notation);
}

TEST(ArrayNotation, LeavesExactlyTheGraphicCharactersOfUnicode15Unescaped) {
  int unescaped = 0;
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    std::string text;
    platform::appendUtf8(text, code);
    if (quillmote::textNotation(text).size() == text.size() + 2) ++unescaped;
  }
  // The standard's own count, less the quote and the backslash.
  EXPECT_EQ(unescaped, 149'014 - 2);
}

TEST(ArrayNotation, WritesBytesAsSignedNumbersAcrossPieces) {
  EXPECT_EQ(numbersOf(""), "[]");
  EXPECT_EQ(numbersOf("Hi\n\0\x7F\x80\xC3\xFF"s), "[72, 105, 10, 0, 127, -128, -61, -1]");

  std::string widest = "[-128";
  for (int i = 1; i < 32769; ++i) widest += ", -128";
  EXPECT_TRUE(numbersOf(std::string(32769, '\x80')) == widest + "]");
}

}  // namespace
