/*
 * Checks how `escapeControls` makes text harmless to show on a terminal, with line breaks kept and
 * escaped.
 */
#include "platform/terminal.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::escapeControls;
using platform::LineBreaks;
using namespace std::string_literals;

TEST(Terminal, EscapesControlsAndWhatIsNotUtf8) {
  // A control from U+0080 to U+009F shows as its code point, though it is valid UTF-8. Overlong
  // forms, surrogates, values above U+10FFFF and cut sequences are escaped byte by byte.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"tab\t \\x é \u00A0 \uFFFF \U0010FFFF", "tab\t \\x é \u00A0 \uFFFF \U0010FFFF"},
      {"\x1B[2J\0\x1F\x7F"s, R"(\x1B[2J\x00\x1F\x7F)"},
      {"\u0080\u009B\u009F", R"(\x80\x9B\x9F)"},
      {"\x9B\xFF", R"(\x9B\xFF)"},
      {"\xC0\x9B \xE0\x9F\xBF \xF0\x8F\xBF\xBF", R"(\xC0\x9B \xE0\x9F\xBF \xF0\x8F\xBF\xBF)"},
      {"\xED\xA0\x80 \xF4\x90\x80\x80", R"(\xED\xA0\x80 \xF4\x90\x80\x80)"},
      {"\xE2\x82é\xE2\x82", R"(\xE2\x82é\xE2\x82)"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(escapeControls(text, LineBreaks::ESCAPE), shown);
    EXPECT_EQ(escapeControls(text, LineBreaks::KEEP), shown);
  }
}

TEST(Terminal, KeepsLineBreaksOnlyWhenAskedAndNeverALoneCarriageReturn) {
  // Of "\r\r\n" only the second \r belongs to a line break, so the first is escaped.
  EXPECT_EQ(escapeControls("a\nb\r\r\nc\r", LineBreaks::KEEP), "a\nb\\x0D\r\nc\\x0D");
  EXPECT_EQ(escapeControls("a\nb\r\n", LineBreaks::ESCAPE), R"(a\x0Ab\x0D\x0A)");
}

}  // namespace
