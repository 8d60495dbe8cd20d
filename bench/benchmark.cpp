// Runs quillmote and a floor in turns, as whole processes, and prints the median ratio of their CPU
// times. `benchmark 4` does four times the work. The other programs must lie beside this one.

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "json/writer.hpp"
#include "libcorvalent/client.hpp"
#include "platform/file.hpp"
#include "platform/output.hpp"
#include "source/commandline.hpp"
#include "tests/support/process.hpp"
#include "tests/support/workspace.hpp"

namespace {

namespace fs = std::filesystem;
using std::to_string;

constexpr std::size_t kibibyte = 1024;
constexpr std::size_t mebibyte = 1024 * kibibyte;

// Finds the other programs through the running executable's own path, so the working directory
// plays no part. Only the last path component is replaced.
std::string program(const char* name) {
  return fs::read_symlink("/proc/self/exe").replace_filename(name);
}

// The first word is the program's path. The file named by `input` becomes the process's standard
// input.
struct Command {
  std::vector<std::string> words;
  const char* input = "/dev/null";
  bool pauses = false;  ///< It is interrupted at its first pause.
};

// `undo` runs after each of the two processes, so that both start from the same state in every
// round. By default it does nothing.
struct Job {
  std::string name;
  int rounds;
  Command ours;
  Command floor;
  std::function<void()> undo = [] {};
};

struct Cost {
  double milliseconds;
  double mebibytes;
};

// Runs the command to its end and raises if it ends in any way but the expected one, so that a
// failed run never enters the figures. A pausing command would not end by itself: it is left to
// fall asleep, interrupted, and must then report 128 + 2 = 130.
Cost costOf(const Command& command) {
  support::Process process(command.words, [&] {
    support::redirect(STDIN_FILENO, command.input, O_RDONLY);
    support::redirect(STDOUT_FILENO, "/dev/null", O_WRONLY);
  });
  if (command.pauses) process.waitUntilAsleep();
  const auto [status, usage] = command.pauses ? process.stop(SIGINT) : process.wait();
  if (status != (command.pauses ? 128 + SIGINT : 0))
    throw platform::Error(command.words.front() + " ended with status " + to_string(status));

  // CPU time is user plus system time. A sum of 1 s and 250,000 µs becomes 1,250,000 µs and so
  // 1250 ms.
  timeval total{};
  timeradd(&usage.ru_utime, &usage.ru_stime, &total);
  // Linux gives ru_maxrss in kibibytes, so one division by 1024 yields mebibytes.
  return {static_cast<double>(total.tv_sec * 1'000'000 + total.tv_usec) / 1000,
          static_cast<double>(usage.ru_maxrss) / kibibyte};
}

// Takes a copy because it sorts. The list must not be empty. With 21 values it picks index 10, the
// exact middle; an even count would give the upper of the two middle values.
double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

// Each ratio pairs two runs of the same round, so a slow spell of the machine tends to hit both
// sides. The printed ratio is therefore not the quotient of the printed medians: with 2/1, 3/3 and
// 8/2 ms the medians are 3 and 2, but the median ratio is 2.
void measure(const Job& job) {
  std::vector<double> ours;
  std::vector<double> floors;
  std::vector<double> ratios;
  double peak = 0;
  for (int round = 0; round < job.rounds; ++round) {
    const Cost cost = costOf(job.ours);
    // Must come before the floor runs. Otherwise the floor would find the mails just stored, skip
    // them and look too cheap.
    job.undo();
    floors.push_back(costOf(job.floor).milliseconds);
    job.undo();
    ours.push_back(cost.milliseconds);
    ratios.push_back(ours.back() / floors.back());
    peak = std::max(peak, cost.mebibytes);
  }
  std::printf("%-32s %9.2f %9.2f %6.2f %9.1f\n", job.name.c_str(), median(ours), median(floors),
              median(ratios), peak);
  platform::flush();
}

/// A configured account without folders, on a server of its own. That is a separate process,
/// because a child's peak memory starts from what its parent holds.
struct Account {
  // The server runs and the client exists by now, as the members are initialised before this body.
  Account() {
    support::writeConfiguration(address.toString());
    client.registerUser("ann", "sesame");
    client.authenticate("ann", "sesame");
    for (const std::string& folder : client.listFolder("/")) client.deleteFolder(folder);
  }

  // Called while the members are still being initialised, so it may use only `server`, which is
  // declared earlier. Once the server sleeps, its line is expected in the file. Without a newline,
  // `find` gives npos and the whole text is parsed.
  platform::SocketAddress announcedAddress() const {
    server.waitUntilAsleep();
    const std::string line = platform::readFile("address");
    return quillmote::commandline::parseServer(line.substr(0, line.find('\n')));
  }

  // The native port is in network byte order, while the floor takes a decimal number in host
  // order.
  std::string port() const { return to_string(ntohs(address.native().sin_port)); }

  // The order of these members is the order of their start: `address` is read from what `server`
  // wrote, and `client` needs `address`.
  support::Workspace workspace;
  support::Process server{{program("standin")},
                          [] { support::redirect(STDOUT_FILENO, "address", O_WRONLY | O_CREAT); }};
  platform::SocketAddress address = announcedAddress();
  libcorvalent::CorvalentClient client{address};
};

// Gives lines of 71 characters and a newline. The 45-character sentence runs on across lines, so
// the second line starts at 72 % 45 = 27, within "over".
std::string bodyOf(std::size_t size) {
  std::string body(size, '\n');
  for (std::size_t i = 0; i < size; ++i)
    if (i % 72 != 71) body[i] = "The quick brown fox jumps over the lazy dog. "[i % 45];
  return body;
}

json::Value mailOf(std::size_t size) {
  json::Array recipients;
  recipients.emplace_back("bob");
  return json::object({{"body", bodyOf(size)},
                       {"from", "ann"},
                       {"recipients", std::move(recipients)},
                       {"subject", "Hello"}});
}

// Divides whole numbers, so 2048 gives "2 KiB" and one and a half mebibytes would give "1 MiB".
std::string sizeText(std::size_t size) {
  return size < mebibyte ? to_string(size / kibibyte) + " KiB"
                         : to_string(size / mebibyte) + " MiB";
}

enum class Store { EMPTY, UP_TO_DATE };

// Folders are named from 1 upwards because the floor asks for exactly these names. For UP_TO_DATE
// an empty file per mail is enough for the floor, which only checks that the path exists.
void measurePass(Store store, std::size_t folders, std::size_t mailsEach, std::size_t size) {
  Account account;
  for (std::size_t folder = 1; folder <= folders; ++folder) {
    account.client.createFolder(to_string(folder));
    for (std::size_t mail = 1; mail <= mailsEach; ++mail) {
      const std::string id = account.client.storeMail(to_string(folder), mailOf(size));
      if (store == Store::UP_TO_DATE)
        support::writeFile(fs::path("mail") / to_string(folder) / id, "");
    }
  }
  Job job{.name = (store == Store::EMPTY ? "first pass, " : "nothing new, ") +
                  to_string(folders * mailsEach) + " x " + sizeText(size),
          .rounds = 21,
          .ours = {.words = {program("quillmote"), "daemon", "-c", "config.json"}, .pauses = true},
          .floor = {{program("floor"), account.port(), to_string(folders), to_string(mailsEach)}}};
  // Only a first pass has to lose its mails again. In the other case the prepared files must
  // outlast all rounds, so `undo` stays empty.
  if (store == Store::EMPTY) job.undo = [] { fs::remove_all("mail"); };
  measure(job);
}

// quillmote gets the bare body and has to build the request itself; the floor gets the finished
// request and only sends it.
void measureNew(std::size_t size, int rounds) {
  Account account;
  support::writeFile("body", bodyOf(size));
  support::writeFile("request", R"({"command":"sendMail","request":{"mail":)" +
                                    json::toCompactText(mailOf(size)) + "}}");
  measure({.name = "new, " + sizeText(size),
           .rounds = rounds,
           .ours = {{program("quillmote"), "new", "-t", "bob", "-s", "Hello", "-c", "config.json"},
                    "body"},
           .floor = {{program("floor"), account.port()}, "request"},
           .undo = [&] { account.client.deleteFolder("Sent"); }});
}

// `account` is not used by name, but its constructor writes the configuration and its server lives
// until the measurement is over.
void measureView(std::size_t size) {
  const Account account;
  support::writeFile("letter", json::toPrettyText(mailOf(size)));
  measure({.name = "view, " + sizeText(size) + " (the floor is cat)",
           .rounds = 501,
           .ours = {{program("quillmote"), "view", "-m", "letter", "-c", "config.json"}},
           .floor = {{"/bin/cat", "letter"}}});
}

}  // namespace

int main(int argc, char** argv) try {
  // A word that is no number makes `stoul` throw, which the handler of this function's try block
  // reports.
  const std::size_t scale = argc > 1 ? std::stoul(argv[1]) : 1;
  // In any other locale, cat would spend time on loading it.
  ::setenv("LC_ALL", "C", 1);
  std::printf("%-32s %9s %9s %6s %9s\n", "job", "CPU ms", "floor ms", "ratio", "peak MiB");
  // The scale multiplies the number of mails in the first two jobs and the size of the mail in the
  // others. At scale 1 this job has 10 x 200 = 2000 mails.
  measurePass(Store::EMPTY, 10, scale * 200, 2 * kibibyte);
  measurePass(Store::UP_TO_DATE, 10, scale * 2000, 2 * kibibyte);
  measurePass(Store::EMPTY, 1, 1, scale * 32 * mebibyte);
  measureNew(scale * 2 * kibibyte, 501);
  measureNew(scale * 32 * mebibyte, 21);
  measureView(scale * 2 * kibibyte);
} catch (const std::exception& error) {
  platform::printErrorLine(platform::describe(error, stderr));
  return EXIT_FAILURE;
}
