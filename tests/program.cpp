#include "program.hpp"

#include <fcntl.h>
#include <pty.h>

#include <array>
#include <filesystem>

#include "platform/error.hpp"
#include "platform/file.hpp"

namespace program {

using ::testing::HasSubstr;
using ::testing::Not;

support::Process Test::start(Args args, const Prepare& prepare) {
  args.insert(args.begin(), QUILLMOTE_BINARY);
  return {std::move(args), [&] {
            support::redirect(STDIN_FILENO, "stdin", O_RDONLY);
            support::redirect(STDOUT_FILENO, "stdout", O_WRONLY | O_CREAT | O_TRUNC);
            support::redirect(STDERR_FILENO, "stderr", O_WRONLY | O_CREAT | O_TRUNC);
            if (prepare) prepare();
          }};
}

Outcome Test::outcomeOf(const support::Process::Ending& ending) {
  return {ending.status, platform::readFile("stdout"), platform::readFile("stderr")};
}

Outcome Test::run(Args args, const Prepare& prepare) {
  return outcomeOf(start(std::move(args), prepare).wait());
}

Outcome Test::fetchOnce(const Prepare& prepare) {
  // Absolute, as `prepare` may change the working directory.
  support::Process fetcher =
      start({"daemon", "-c", std::filesystem::absolute("config.json")}, prepare);
  fetcher.waitUntilAsleep();
  return outcomeOf(fetcher.stop(SIGINT));
}

void expectEnd(const Outcome& outcome, int status, const std::string& output) {
  EXPECT_EQ(outcome.status, status);
  EXPECT_EQ(outcome.output, output);
  EXPECT_EQ(outcome.errors, "");
}

void expectFailure(const Outcome& outcome, const std::string& output, const std::string& culprit) {
  EXPECT_EQ(outcome.status, 1) << culprit;
  EXPECT_EQ(outcome.output, output) << culprit;
  EXPECT_THAT(outcome.errors.substr(0, outcome.errors.find('\n')), HasSubstr(culprit));
  EXPECT_THAT(outcome.errors, Not(HasSubstr("sesame")));
}

std::string info(const std::string& message) {
  return "\x1B[32m[INFO] \x1B[39m" + message + '\n';
}

std::string loggingIn(const platform::SocketAddress& server) {
  return activated + info("Opening connection to " + server.toString()) +
         info("Authenticating with server...");
}

Files filesIn(const std::string& directory) {
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(directory)] = platform::readFile(entry.path());
  return files;
}

Terminal::Terminal() {
  termios raw{};
  ::cfmakeraw(&raw);
  std::array<int, 2> ends{};
  if (::openpty(&ends.front(), &ends.back(), nullptr, &raw, nullptr) != 0)
    platform::throwErrno("open", "a terminal");
  master = platform::Descriptor(ends.front());
  slave = platform::Descriptor(ends.back());
}

Prepare Terminal::attachTo(int stream) const {
  return [this, stream] { ::dup2(slave.get(), stream); };
}

std::string Terminal::screen() {
  slave.close();
  std::string shown;
  for (char byte = 0; ::read(master.get(), &byte, 1) == 1;) shown += byte;
  return shown;
}

}  // namespace program
