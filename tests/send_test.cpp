#include <fcntl.h>

#include "program.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using namespace program;
using namespace std::string_literals;
using support::ScriptedServer;
using support::success;
using ::testing::ElementsAre;

const std::string emptyEcho = "Mail: []\n";
const std::string authentication =
    R"({"command":"authenticate","request":{"password":"sesame","username":"ann"}})";

class Send : public program::Test {
 protected:
  static Outcome sendVia(const ScriptedServer& server, const std::string& to = "bob",
                         const Prepare& prepare = {}) {
    support::writeConfiguration(server.address().toString());
    return run({"new", "-t", to, "-s", "a/b", "-c", "config.json"}, prepare);
  }
};

TEST_F(Send, EchoesTheBodyAndSendsEveryByte) {
  const ScriptedServer server({success(), success()});
  support::writeFile("stdin", "Hi\0\xC3\r\n"s);
  expectEnd(sendVia(server, "bob@192.0.2.1:25,, \"\\\t\u200B"), 0,
            "Mail: [72, 105, 0, -61, 13, 10]\n" + loggingIn(server.address()) +
                info("Sending mail...") + info("Mail sent!"));
  EXPECT_THAT(
      server.requests(),
      ElementsAre(authentication, R"({"command":"sendMail","request":{"mail":{"body":"Hi\u0000)"
                                  "\xC3"
                                  R"(\r\n","recipients":["bob@192.0.2.1:25",""," \"\\\t)"
                                  "\u200B"
                                  R"("],"subject":"a\/b"}}})"));
}

TEST_F(Send, UsesTheAccountThatIsNamedFirst) {
  const ScriptedServer server({success(), success()});
  const std::string rest =
      R"("server": ")" + server.address().toString() + R"(", "mailDirectory": ""})";
  const std::string bob = R"({"auth": {"username": "bob", "password": "other"}, )" + rest;
  const std::string ann = R"({"auth": {"username": "ann", "password": "sesame"}, )" + rest;
  support::writeFile(
      "two.json", R"({"accounts": {"active": ["b", "a"], "a": )" + bob + R"(, "b": )" + ann + "}}");
  EXPECT_EQ(run({"new", "-t", "x", "-s", "y", "-c", "two.json"}).status, 0);
  EXPECT_THAT(server.requests(), ElementsAre(authentication, testing::_));
}

TEST_F(Send, ReadsABodyOfAnyLength) {
  const ScriptedServer server({success(), success()});
  for (const std::size_t size : {0U, 30U, 31U, 1'000'001U}) {
    const std::string body(size, 'x');
    support::writeFile("stdin", body);
    EXPECT_EQ(sendVia(server).status, 0);
    EXPECT_NE(server.requests().back().find(R"({"body":")" + body + '"'), std::string::npos);
  }
}

TEST_F(Send, SendsNothingOfABodyThatCannotBeRead) {
  const ScriptedServer server({success(), success()});
  expectFailure(sendVia(server, "bob", [] { support::redirect(STDIN_FILENO, "/", O_RDONLY); }), "",
                "cannot read '/dev/stdin'");
  EXPECT_THAT(server.requests(), ElementsAre());
}

TEST_F(Send, StopsAtTheStepThatFails) {
  const ScriptedServer refusesUser({support::refusal, success()});
  expectFailure(sendVia(refusesUser), emptyEcho + loggingIn(refusesUser.address()),
                "authenticate: not today");

  const ScriptedServer server({success(), support::refusal});
  expectFailure(sendVia(server, "bell\a"), emptyEcho + loggingIn(server.address()),
                R"(recipients ["bell\a"])");
  EXPECT_THAT(server.requests(), ElementsAre(authentication));
  expectFailure(sendVia(server), emptyEcho + loggingIn(server.address()) + info("Sending mail..."),
                "sendMail: not today");

  support::writeConfiguration("127.0.0.1:65536");
  expectFailure(run({"new", "-t", ",", "-s", "b", "-c", "config.json"}), emptyEcho + activated,
                "127.0.0.1:65536");
}

TEST_F(Send, TheServersMessageIsEscapedOnlyForATerminal) {
  const ScriptedServer server({R"({"status":{"code":1,"message":"\u001B[2J\u0000\nforged"}})"});
  EXPECT_THAT(sendVia(server).errors, testing::HasSubstr(": \x1B[2J\0\nforged\n"s));

  Terminal terminal;
  sendVia(server, "bob", terminal.attachTo(STDERR_FILENO));
  EXPECT_THAT(terminal.screen(), testing::HasSubstr(": \\x1B[2J\\x00\\x0Aforged\n    in "));
}

}  // namespace
