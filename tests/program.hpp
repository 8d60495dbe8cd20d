#pragma once

// For the tests that run the real binary.

#include <gmock/gmock.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "platform/descriptor.hpp"
#include "platform/socket.hpp"
#include "tests/support/process.hpp"
#include "tests/support/workspace.hpp"

namespace program {

using Args = std::vector<std::string>;
using Prepare = support::Process::Prepare;

/// The status of a fetcher that was still running when the test stopped it.
inline constexpr int interrupted = 128 + SIGINT;

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

/// Each test runs in a directory of its own, where the files "stdin", "stdout" and "stderr" are
/// the program's streams unless `prepare` replaces them.
class Test : public testing::Test {
 protected:
  Test() { support::writeFile("stdin", ""); }

  static support::Process start(Args args, const Prepare& prepare = {});
  static Outcome outcomeOf(const support::Process::Ending& ending);
  static Outcome run(Args args, const Prepare& prepare = {});

  /// Runs the fetcher on "config.json" until it pauses, and then interrupts it, or until it ends.
  static Outcome fetchOnce(const Prepare& prepare = {});

 private:
  support::Workspace workspace;
};

/// Expects this status and output, and nothing on standard error.
void expectEnd(const Outcome& outcome, int status, const std::string& output);

/// Expects status 1 after this output, and a description that names `culprit` on its first line
/// and the password nowhere.
void expectFailure(const Outcome& outcome, const std::string& output, const std::string& culprit);

std::string info(const std::string& message);

/// The line for the account of support::writeConfiguration.
inline const std::string activated = info("Activated account 'main'");

/// The lines of that account up to its authentication.
std::string loggingIn(const platform::SocketAddress& server);

using Files = std::map<std::string, std::string>;

/// The contents of the regular files below `directory`, by their paths from there.
Files filesIn(const std::string& directory);

/// A pseudo-terminal that passes bytes through unchanged. It holds a few kilobytes.
class Terminal {
 public:
  Terminal();

  Prepare attachTo(int stream) const;
  /// What was written to it. Call it once, after the program has ended.
  std::string screen();

 private:
  platform::Descriptor master{-1};
  platform::Descriptor slave{-1};
};

}  // namespace program
