#include "source/commandline.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillmote::commandline;
using namespace std::string_view_literals;
using Args = std::vector<std::string_view>;
using Texts = std::vector<std::string>;
using ::testing::FieldsAre;

TEST(CommandLine, ScansOptions) {
  EXPECT_THAT(newMailParse(Args{"new", "-s", "a", "stray", "-t", "x,y", "-s", "b", "-t", "z"}),
              FieldsAre("", "b", Texts{"z"}));
  EXPECT_THAT(newMailParse(Args{"new", "-s", "-t", "-c", "file", "-S", "--s", "-s=x", "-c"}),
              FieldsAre("file", "-t", Texts{}));
  EXPECT_THAT(newMailView(Args{"view", "-c", "file", "-m", "x,y"}),
              FieldsAre("file", "", Texts{"x", "y"}));
  EXPECT_THAT(registerUser(Args{"register", "-p", "-u", "-u", "ann", "-s"}),
              FieldsAre("ann", "-u", testing::Eq(std::nullopt)));
  EXPECT_EQ(mailDaemonSetup(Args{"daemon", "-s", "-c", "file"}), "file");
}

TEST(CommandLine, CutsListsAtEveryComma) {
  const std::vector<std::pair<std::string_view, Texts>> cases{
      {"", {}}, {",", {"", ""}}, {"a,", {"a", ""}}, {"a,, b", {"a", "", " b"}}};
  for (const auto& [value, list] : cases)
    EXPECT_EQ(newMailParse(Args{"new", "-t", value}).to, list);
}

TEST(CommandLine, ReadsServerTexts) {
  EXPECT_EQ(parseServer("192.0.2.1:0000080:junk").toString(), "192.0.2.1:80");
  EXPECT_EQ(parseServer("192.0.2.1:0").toString(), "192.0.2.1:0");
  EXPECT_EQ(parseServer("127.1:65535").toString(), "127.0.0.1:65535");
}

TEST(CommandLine, RefusesMalformedServerTextsEvenBeforeAGoodOne) {
  for (const std::string_view text :
       Args{"", "192.0.2.1", "192.0.2.1:", "192.0.2.1:+80", "192.0.2.1:-0", "192.0.2.1: 80",
            "192.0.2.1:80 ", "192.0.2.1:65536", ":80", "localhost:80", "*:80", "192.0.2.1 x:80",
            "192.0.2.1\0x:80"sv})
    EXPECT_THROW(registerUser(Args{"register", "-s", text, "-s", "192.0.2.1:80"}), platform::Error)
        << text;
  EXPECT_THAT([] { parseServer("bad:bad"); },
              testing::ThrowsMessage<UsageError>(testing::HasSubstr("port")));
}

}  // namespace
