/*
 * Runs the `view` command on mails written to files or a pipe, and compares what it prints to a
 * file with what it prints to a terminal. The same hostile mail serves both, so the two
 * expectations show exactly what the terminal changes.
 */
#include <array>

#include "program.hpp"

namespace {

using namespace program;
using namespace std::string_literals;

const std::string hostileMail =
    R"({"from": "a\nb", "subject": "\u001B[2J\t\/\nc", "body": "1\r\n2\r3\u009B\u0000\n", "to": 1})";

class View : public program::Test {
 protected:
  View() { support::writeConfiguration(""); }

  static Outcome view(const std::string& mail, const Prepare& prepare = {}) {
    support::writeFile("letter", mail);
    return run({"view", "-m", "letter,never opened", "-c", "config.json"}, prepare);
  }
};

TEST_F(View, PrintsEveryByteUnchangedToAFile) {
  expectEnd(view(hostileMail), 0,
            activated + "From: a\nb\nSubject: \x1B[2J\t/\nc\n\n1\r\n2\r3\u009B\0\n\n"s);
}

TEST_F(View, DoesNotLetAMailDriveATerminal) {
  Terminal terminal;
  EXPECT_EQ(view(hostileMail, terminal.attachTo(STDOUT_FILENO)).status, 0);
  // The header fields lose even their \n, which could otherwise fake a further header line; the
  // body keeps \n and \r\n but not a lone \r.
  EXPECT_EQ(terminal.screen(),
            activated + "From: a\\x0Ab\nSubject: \\x1B[2J\t/\\x0Ac\n\n1\r\n2\\x0D3\\x9B\\x00\n\n");
}

TEST_F(View, DoesNotLetAPathDriveATerminal) {
  // The content "null" makes viewing fail, so that the path appears in an error message.
  support::writeFile("\x1B[2J", "null");
  Terminal terminal;
  run({"view", "-m", "\x1B[2J", "-c", "config.json"}, terminal.attachTo(STDERR_FILENO));
  EXPECT_THAT(terminal.screen(), testing::HasSubstr(R"(viewing '\x1B[2J': )"));
}

TEST_F(View, ReadsAPipeToItsEnd) {
  // The short mail fits into the pipe's buffer, so the write needs no reader. The writing end must
  // be closed, or the program would hold it open itself and never see the end of its input.
  const auto inputFromPipe = [] {
    const std::string_view mail = R"({"from": "x", "subject": "", "body": "Hi"})";
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) == 0 && ::write(ends[1], mail.data(), mail.size()) > 0)
      ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[1]);
  };
  expectEnd(run({"view", "-m", "/dev/stdin", "-c", "config.json"}, inputFromPipe), 0,
            activated + "From: x\nSubject: \n\nHi\n");
}

TEST_F(View, PrintsWhatComesBeforeTheFault) {
  expectFailure(run({"view", "-c", "config.json"}), activated, "the mail path is missing");
  expectFailure(run({"view", "-c", "config.json", "-m", "gone"}), activated, "'gone'");
  expectFailure(view(""), activated, "'letter': the file is empty");
  // Cut JSON fails before anything is printed, although "from" is complete; in the cases below
  // with valid JSON, the fields before the faulty one do appear.
  expectFailure(view(R"({"from": "x")"), activated, "'letter': line 1");
  expectFailure(view("null"), activated, R"('letter': cannot read "from")");
  expectFailure(view(R"({"from": "x", "subject": 1})"), activated + "From: x\n", R"("subject")");
  expectFailure(view(R"({"from": "x", "subject": "s"})"), activated + "From: x\nSubject: s\n\n",
                R"("body")");
}

}  // namespace
