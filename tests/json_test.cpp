#include <gmock/gmock.h>

#include <cmath>

#include "json/reader.hpp"
#include "json/writer.hpp"

namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace std::string_literals;
using Cases = std::vector<std::pair<std::string, std::string>>;

std::string stringIn(const std::string& text) {
  return json::parse(text).asString("");
}

TEST(Json, ReadsLenientlyAndWritesOneForm) {
  const Cases cases{
      {"", "null"},
      {" \t\r\n[ 1 , { } , [ ] ] trailing {", "[1,{},[]]"},
      {"[NULL,tRuE,False,]", "[null,true,false]"},
      {R"({"a":[1],"b":2,"a":{"c":3,},})", R"({"a":{"c":3},"b":2})"},
      {R"({"é":1,"b":2,"ab":3,"a":4,"":5,"B":6})", R"({"":5,"B":6,"a":4,"ab":3,"b":2,"é":1})"},
      {R"({"\"\\/\n\u0000":1})", R"({"\"\\\/\n\u0000":1})"},
      {"[-0,-9223372036854775808,18446744073709551615]",
       "[0,-9223372036854775808,18446744073709551615]"},
      {"[0.1,1.0,-0.0,1E2,1e+18,-2.5e-5,1e-999,5e-324]",
       "[0.100000000000000006,1,-0,100,1e+18,-2.50000000000000012e-05,0,4.94065645841246544e-324]"},
  };
  for (const auto& [text, compact] : cases)
    EXPECT_EQ(json::toCompactText(json::parse(text)), compact);
}

TEST(Json, RefusesEverythingElse) {
  for (const char* text : {" ",
                           "\f1",
                           "\xEF\xBB\xBF{}",
                           "nul",
                           "'a'",
                           "NaN",
                           "[,]",
                           "{,}",
                           "[1,,2]",
                           "[1 2]",
                           "[1}",
                           "{1:2}",
                           R"({"a" 1})",
                           R"({"a":})",
                           "+1",
                           "- 1",
                           "[01]",
                           ".5",
                           "1.",
                           "1e",
                           "1e999",
                           "18446744073709551616",
                           "-9223372036854775809",
                           "\"\n\"",
                           "\"\x01\"",
                           R"("\a")",
                           R"("\x41")",
                           R"("\U00000041")",
                           R"("\u12G4")",
                           R"("\u+123")",
                           R"("\uD800\u12")"})
    EXPECT_THROW(json::parse(text), json::SyntaxError) << text;
}

TEST(Json, RefusesADocumentCutAtAnyByte) {
  const std::string text = R"({"a": [-1.5e+3, true, null, "\\\"\uD83D\uDE00"], "b": {}})";
  EXPECT_NO_THROW(json::parse(text));
  for (std::size_t size = 1; size < text.size(); ++size) {
    // An allocation of the exact size lets the sanitizer see a read past the end.
    const std::vector<char> cut(text.data(), text.data() + size);
    EXPECT_THROW(json::parse({cut.data(), size}), json::SyntaxError) << size;
  }
}

TEST(Json, SyntaxErrorGivesThePositionAndNoneOfTheText) {
  EXPECT_THAT([] { json::parse("{\n  \"password\": secret\n}"); },
              ThrowsMessage<json::SyntaxError>(StrEq("line 2, column 15: expected a value")));
}

TEST(Json, DecodesEscapes) {
  const Cases cases{
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0000\u00e9\u20AC\uD83D\uDE00")", "\0é€\U0001F600"s},
      {R"("\uDE00\uD83Dx\uD83D\u0041\uD83D\uD83D\uDE00\uD83D")",
       "\uFFFD\uFFFDx\uFFFDA\uFFFD\U0001F600\uFFFD"},
      {"\"/\x7F\xFF\xC3\"", "/\x7F\xFF\xC3"},
  };
  for (const auto& [text, bytes] : cases) EXPECT_EQ(stringIn(text), bytes);
}

TEST(Json, EscapesTheSameAtEveryOffsetOfARun) {
  const Cases cases{{"\"", R"(\")"},       {"\\", R"(\\)"},         {"/", R"(\/)"},
                    {"\b\f", R"(\b\f)"},   {"\n\r\t", R"(\n\r\t)"}, {"\0"s, R"(\u0000)"},
                    {"\x1F", R"(\u001F)"}, {"\x7F", R"(\u007F)"},   {" \x80\xFF", " \x80\xFF"}};
  for (const auto& [bytes, escaped] : cases) {
    for (std::size_t offset = 0; offset <= 40; ++offset) {
      const std::string plain = std::string(40, 'a').insert(offset, bytes);
      const std::string text = '"' + std::string(40, 'a').insert(offset, escaped) + '"';
      EXPECT_EQ(json::toCompactText(plain), text);
      EXPECT_EQ(stringIn(text), plain);
    }
  }
}

TEST(Json, WritesPrettyText) {
  EXPECT_EQ(json::toPrettyText(json::parse(R"({"c":[1,{"d":[]},{}],"a":"x/y"})")), R"({
    "a": "x\/y",
    "c": [
        1,
        {
            "d": []
        },
        {}
    ]
})");
}

TEST(Json, CannotWriteANumberThatIsNotFinite) {
  EXPECT_THROW(json::toCompactText(std::nan("")), json::WriteError);
  EXPECT_THROW(json::toPrettyText(-HUGE_VAL), json::WriteError);
}

TEST(Json, ReadsAndDestroysAMillionLevels) {
  std::string opening;
  std::string closing;
  for (int i = 0; i < 500'000; ++i) {
    opening += R"([{"":)";
    closing += "}]";
  }
  EXPECT_NO_THROW(json::parse(opening + "0" + closing));
  EXPECT_THROW(json::parse(opening), json::SyntaxError);
  // A later member with the same key destroys the deep one by assignment.
  EXPECT_EQ(json::parse(R"({"a":)" + opening + "0" + closing + R"(,"a":1})").integerAt("a"), 1);
}

}  // namespace
