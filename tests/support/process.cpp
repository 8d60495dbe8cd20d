/*
 * Starts child processes, watches them and collects their exit status and resource usage. `pid`
 * stays nonzero until `wait` reaps the child, so the destructor kills only a child not yet reaped.
 * Call `wait` or `stop` once in all: afterwards `pid` is 0, which to the kernel means the whole
 * process group.
 */
#include "tests/support/process.hpp"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <utility>

#include "platform/error.hpp"

namespace support {
namespace {

constexpr int couldNotStart = 127;

pid_t start(std::vector<std::string> command, const Process::Prepare& prepare) {
  // Built before the fork, because the child must not allocate. The pointers lead into `command`,
  // which this function owns.
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) platform::throwErrno("start", command.front());
  if (pid > 0) return pid;

  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A shell's background job, or a test runner, may hand these down as ignored.
  for (const int signal : {SIGINT, SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_DFL);
  // Runs after the signals are reset, so it can ignore one again for the program.
  prepare();
  ::execvp(argv.front(), argv.data());
  ::_exit(couldNotStart);
}

// WNOWAIT leaves the child to be reaped by `wait`; `si_pid` stays 0 while it still runs.
bool hasEnded(pid_t pid) {
  siginfo_t info{};
  ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
  return info.si_pid != 0;
}

bool isAsleep(pid_t pid) {
  // The file is closed to all but root while the process is ending.
  std::ifstream currentCall("/proc/" + std::to_string(pid) + "/syscall");
  long number = 0;
  // A running process shows a word instead of a number, so the extraction fails and it counts as
  // awake.
  return currentCall >> number && number == SYS_clock_nanosleep;
}

}  // namespace

Process::Process(std::vector<std::string> command, const Prepare& prepare)
    : pid(start(std::move(command), prepare)) {}

Process::~Process() {
  if (pid != 0) stop(SIGKILL);
}

Process::Ending Process::wait() {
  int status = 0;
  rusage usage{};
  ::wait4(std::exchange(pid, 0), &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage};
}

Process::Ending Process::stop(int signal) {
  ::kill(pid, signal);
  return wait();
}

void Process::waitUntilAsleep() const {
  while (!hasEnded(pid) && !isAsleep(pid))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void redirect(int target, const char* path, int flags) {
  // A failed open passes -1 to dup2, which fails too, so one check covers both. The duplicate
  // lacks O_CLOEXEC and stays open in the program.
  if (::dup2(::open(path, flags | O_CLOEXEC, 0666), target) < 0) ::_exit(couldNotStart);
}

}  // namespace support
