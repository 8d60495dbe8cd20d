#include <fcntl.h>

#include <array>
#include <csignal>

#include "program.hpp"
#include "tests/support/scriptedserver.hpp"

namespace {

using namespace program;
using Main = program::Test;

void outputToFullDisk() {
  support::redirect(STDOUT_FILENO, "/dev/full", O_WRONLY);
}

TEST_F(Main, PrintsTheHelpScreen) {
  const auto line = [](const std::string& usage, std::size_t tabs, const std::string& meaning) {
    return usage + std::string(tabs, '\t') + meaning + '\n';
  };
  expectEnd(
      run({"help", "me"}), 0,
      "quillmote v0.3.2\n\n" + line("help", 10, "Shows this screen") +
          line("new -t [address, address, ...] -s [subject] -c [config file path]", 2,
               "Send a new mail") +
          line("view -m [mailPath, maiPath, ...] -c [config file path]", 4, "View a mail message") +
          line("register -u [username] -p [password] -s [address:port]", 4,
               "Register on the server") +
          line("daemon -c [configFile]", 8, "Run a mail fetcher that cycles every 5 seconds"));
}

TEST_F(Main, ReportsUnknownCommandsAndMissingInputWithStatusZero) {
  const std::vector<std::pair<Args, std::string>> cases{
      {{}, ""},
      {{""}, "Unknown command \"\"\n"},
      {{"Help"}, "Unknown command \"Help\"\n"},
      {{"new", "-t", "a", "-s", "b"}, "Unknown command \"new\"\n"},
      {{"new", "-t", "", "-c", "file", "word"}, info("No subject was provided")},
      {{"new", "-s", "b", "-t", "", "-c"}, info("No to was provided")},
      {{"register"}, info("No username was provided")},
      {{"register", "-u", "ann", "-p", ""}, info("No passsword was provided")},
  };
  for (const auto& [args, output] : cases) expectEnd(run(args), 0, output);
}

TEST_F(Main, OutputComesBeforeTheDescription) {
  support::writeConfiguration("");
  const Outcome outcome =
      run({"view", "-c", "config.json"}, [] { ::dup2(STDOUT_FILENO, STDERR_FILENO); });
  EXPECT_THAT(outcome.output,
              testing::StartsWith(activated + "quillmote::commandline::UsageError"));
}

TEST_F(Main, AFailedLastFlushGivesOneBareLine) {
  const Outcome outcome = run({"help"}, outputToFullDisk);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors, "Failed to flush stdout: No space left on device\n");
}

TEST_F(Main, AFailedWriteOnTheWayIsDescribed) {
  support::writeFile("stdin", std::string(100'000, 'x'));
  expectFailure(run({"new", "-t", "a", "-s", "b", "-c"}, outputToFullDisk), "",
                "cannot write to 'standard output': No space left on device");
}

TEST_F(Main, RunningOutOfMemoryIsDescribed) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer cannot start in a limited address space";
#endif
  const auto limitMemory = [] {
    const rlimit size{96 << 20, 96 << 20};
    ::setrlimit(RLIMIT_AS, &size);
  };
  std::string tooLargeToRead = "[";
  for (int i = 0; i < 2'000'000; ++i) tooLargeToRead += "[0],";
  tooLargeToRead += ']';
  const std::string tooLargeToDescribe =
      R"({"status":{"code":1,"message":")" + std::string(16 << 20, 'x') + R"("}})";

  for (const std::string& reply : {support::success(tooLargeToRead), tooLargeToDescribe}) {
    const support::ScriptedServer server({reply});
    support::writeConfiguration(server.address().toString());
    expectFailure(fetchOnce(limitMemory), loggingIn(server.address()), "std::bad_alloc");
  }
}

TEST_F(Main, APipeWithoutAReaderEndsItBySignal) {
  const auto outputToBrokenPipe = [] {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) == 0) ::dup2(ends[1], STDOUT_FILENO);
  };
  expectEnd(run({"help"}, outputToBrokenPipe), 128 + SIGPIPE, "");
}

}  // namespace
