#include "program.hpp"
#include "tests/support/mailserver.hpp"

namespace {

using namespace program;
using EndToEnd = program::Test;

TEST_F(EndToEnd, EveryByteSurvivesRegisterSendFetchAndView) {
  const support::MailServer server;
  const std::string address = server.address().toString();
  support::writeConfiguration(address);
  std::string body;
  for (int byte = 0; byte < 300'000; ++byte) body += static_cast<char>(byte);
  support::writeFile("stdin", body);

  const Args registration{"register", "-u", "ann", "-p", "sesame", "-s", address};
  EXPECT_EQ(fetchOnce().status, 1);
  EXPECT_EQ(run(registration).status, 0);
  EXPECT_EQ(run(registration).status, 1);
  EXPECT_EQ(run({"new", "-t", "ann@" + address, "-s", "Grüße", "-c", "config.json"}).status, 0);
  EXPECT_EQ(fetchOnce().status, interrupted);

  const Outcome viewed = run({"view", "-m", "mail/Inbox/1", "-c", "config.json"});
  EXPECT_EQ(viewed.status, 0);
  EXPECT_TRUE(viewed.output ==
              activated + "From: ann@" + address + "\nSubject: Grüße\n\n" + body + '\n');
}

}  // namespace
