#include "source/app/selftest.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <list>

#include "json/writer.hpp"
#include "libcorvalent/exceptions.hpp"
#include "tests/support/mailserver.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using libcorvalent::CorvalentClient;
using libcorvalent::CorvalentException;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

class SelfTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int network = 1; network < 255; ++network)
      if (startServersIn("127.22." + std::to_string(network))) return;
    const char* reason = "something holds port 2222 or 2223 on every loopback address";
    if (std::getenv("CI")) FAIL() << reason;
    GTEST_SKIP() << reason;
  }

  CorvalentClient logIn(const std::string& user, const platform::SocketAddress& server) const {
    CorvalentClient client(server);
    client.authenticate(user, settings.password);
    return client;
  }

  quillmote::SelfTestSettings settings;

 private:
  bool startServersIn(const std::string& network) try {
    settings = {network + ".1", network + ".2", "whatever"};
    servers.clear();
    servers.emplace_back(platform::SocketAddress(settings.firstServer, 2222));
    servers.emplace_back(platform::SocketAddress(settings.firstServer, 2223));
    servers.emplace_back(platform::SocketAddress(settings.secondServer, 2222));
    return true;
  } catch (const platform::SystemError& error) {
    if (error.errorNumber != EADDRINUSE) throw;
    return false;
  }

  std::list<support::MailServer> servers;
};

TEST_F(SelfTest, RunsEveryStepAgainstThreeServers) {
  CaptureStdout();
  EXPECT_NO_THROW(quillmote::mainTest(settings));
  EXPECT_EQ(GetCapturedStdout(),
            "<<< Registration OK >>>\n\nOK\n"
            "<<< Registration OK >>>\n\nOK\n"
            "<<< Registration OK >>>\n\nOK\n"
            "<<< Authentication OK >>>\n\nOK\n"
            "<<< Mail list OK >>>\n\nInbox: []\n"
            "<<< Mail list OK >>>\n\nDrafts: []\n"
            "<<< Message store OK >>>\n\nMail stored as: 1\n"
            "<<< Mail list OK >>>\n\nDrafts: [\"1\"]\n"
            "<<< Folder list OK >>>\n\nFolders: []\n"
            "<<< Folder create OK >>>\n\n\n"
            "<<< Folder list OK >>>\n\nFolders: [\"testFolder\"]\n"
            "<<< Mail list OK >>>\n\nSent: []\n"
            "<<< Mail list OK >>>\n\nSent: [\"1\"]\n"
            "<<< Mail list OK >>>\n\nSent: [\"1\"]\n"
            "<<< Mail list OK >>>\n\nSent: [\"1\", \"2\"]\n");

  const auto& [a, b, password] = settings;
  logIn("mirelkast", {a, 2223});
  logIn("mirelkast", {b, 2222});
  CorvalentClient client = logIn("orlend", {a, 2222});
  const std::string myself = "\"orlend@" + a + ":2222\"";
  const auto sentTo = [&](const std::string& recipients) {
    return R"({"body":"Mail to myself","from":)" + myself + R"(,"recipients":[)" + recipients +
           R"(],"subject":"Test subject"})";
  };
  EXPECT_EQ(
      json::toCompactText(client.fetchMail("Drafts", "1")),
      R"({"body":"This is a body","recipients":[)" + myself + R"(],"subject":"Hello dthere"})");
  EXPECT_EQ(json::toCompactText(client.fetchMail("Sent", "1")), sentTo(myself));
  EXPECT_EQ(json::toCompactText(client.fetchMail("Sent", "2")),
            sentTo(myself + ",\"mirelkast@" + a + ":2223\",\"mirelkast@" + b + ":2222\""));
}

TEST_F(SelfTest, GoesOnAfterRefusedStepsAndEndsAtARefusedSend) {
  CorvalentClient({settings.firstServer, 2222}).registerUser("orlend", "another password");
  CaptureStdout();
  EXPECT_THROW(quillmote::mainTest(settings), CorvalentException);

  const auto ok = [](const std::string& step) { return "<<< " + step + " OK >>>\n\nOK\n"; };
  const auto failed = [](const std::string& step,
                         const std::string& message = "Not authenticated") {
    return "<<< " + step + " failed >>>\n\n" +
           "libcorvalent::CorvalentException at libcorvalent/[^\n]*: " + message +
           "\n(    in [^\n]*\n)+";
  };
  EXPECT_THAT(GetCapturedStdout(),
              testing::MatchesRegex(
                  ok("Registration") + failed("Registration", "The name is taken") +
                  ok("Registration") + failed("Authentication", "Wrong user name or password") +
                  failed("Mail list") + failed("Mail list") + failed("Message store") +
                  failed("Mail list") + failed("Folder list") + failed("Folder create") +
                  failed("Folder list") + failed("Mail list")));
}

TEST(SelfTestStep, AReplyOfTheWrongShapeRaisesWithoutABanner) {
  const support::ScriptedServer server({support::success()});
  CorvalentClient client(server.address());
  CaptureStdout();
  EXPECT_THROW(quillmote::testMailList(client, "Inbox"), json::MissingKeyError);
  EXPECT_EQ(GetCapturedStdout(), "");
}

}  // namespace
