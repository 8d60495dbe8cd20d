#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace support {

/// A child process that outlives neither this object nor its parent.
class Process {
 public:
  /// Runs in the child before the program starts. The parent may have threads, so it must not
  /// allocate.
  using Prepare = std::function<void()>;

  struct Ending {
    int status;  ///< As a shell gives it: 128 plus its number for a signal.
    rusage usage;
  };

  Process(std::vector<std::string> command, const Prepare& prepare);
  Process(const Process&) = delete;
  ~Process();

  Ending wait();
  Ending stop(int signal);

  /// Waits until the process sleeps on a timer, as the fetcher does after a pass, or has ended.
  void waitUntilAsleep() const;

 private:
  pid_t pid;
};

/// For `Prepare`: opens `path` as the descriptor `target`.
void redirect(int target, const char* path, int flags);

}  // namespace support
