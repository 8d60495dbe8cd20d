#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>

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

/// Makes standard input one of a pair of sockets, and returns the other.
int inputFromSocket(int flags) {
  std::array<int, 2> ends{};
  if (::socketpair(AF_UNIX, SOCK_STREAM | flags, 0, ends.data()) != 0) std::abort();
  ::dup2(ends[0], STDIN_FILENO);
  return ends[1];
}

void writeAndClose(int descriptor, std::string_view bytes) {
  if (::write(descriptor, bytes.data(), bytes.size()) < 0) std::abort();
  ::close(descriptor);
}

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

TEST_F(Send, ReadsTheInputThatItWasGivenFromWhereItStands) {
  const ScriptedServer server({success(), success()});
  support::writeFile("stdin", "secret\nHi");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  const std::map<std::string, Prepare> inputs{
      {"a file whose first line has been read", [] { ::lseek(STDIN_FILENO, 7, SEEK_SET); }},
      {"a named pipe whose writer has gone",
       [] {
         const int writer = ::open("fifo", O_RDWR);
         support::redirect(STDIN_FILENO, "fifo", O_RDONLY);
         writeAndClose(writer, "Hi");
       }},
      {"a socket", [] { writeAndClose(inputFromSocket(0), "Hi"); }},
      {"a non-blocking socket whose writer is slow",
       [] {
         const int writer = inputFromSocket(SOCK_NONBLOCK);
         writeAndClose(::dup(writer), "H");
         if (::_Fork() == 0) {
           ::usleep(200'000);
           writeAndClose(writer, "i");
           ::_exit(0);
         }
         ::close(writer);
       }},
  };
  for (const auto& [kind, input] : inputs) {
    SCOPED_TRACE(kind);
    expectEnd(sendVia(server, "bob", input), 0,
              "Mail: [72, 105]\n" + loggingIn(server.address()) + info("Sending mail...") +
                  info("Mail sent!"));
  }
}

TEST_F(Send, SendsNothingOfABodyThatCannotBeRead) {
  const ScriptedServer server({success(), success()});
  const std::vector<std::pair<Prepare, std::string>> cases{
      {[] { support::redirect(STDIN_FILENO, "/", O_RDONLY); }, "Is a directory"},
      {[] { support::redirect(STDIN_FILENO, "stdin", O_WRONLY); }, "Bad file descriptor"},
      {[] { ::close(STDIN_FILENO); }, "Bad file descriptor"},
  };
  for (const auto& [input, reason] : cases)
    expectFailure(sendVia(server, "bob", input), "", "cannot read 'standard input': " + reason);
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
