#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostics/diagnostics.hpp"
#include "platform/error.hpp"
#include "platform/output.hpp"
#include "source/arraynotation.hpp"
#include "source/client/fetcher.hpp"
#include "source/client/register.hpp"
#include "source/client/send.hpp"
#include "source/client/view.hpp"
#include "source/commandline.hpp"

namespace quillmote {
namespace {

using commandline::Words;

constexpr std::uint64_t firstAccount = 0;

/// Scripts may rely on these reports counting as success.
int reportMissing(std::string_view report) {
  taggedPrintln(report, diagnostics::DebugType::INFO);
  return EXIT_SUCCESS;
}

int runHelp() {
  commandline::showHelp();
  return EXIT_SUCCESS;
}

int runNew(Words words) {
  const commandline::MailData mailFields = commandline::newMailParse(words);
  if (mailFields.subject.empty()) return reportMissing("No subject was provided");
  if (mailFields.to.empty()) return reportMissing("No to was provided");

  std::string bodyLines = client::composeMail();
  platform::print("Mail: ");
  byteArrayNotation(bodyLines, platform::print);
  platform::print("\n");
  client::sendMail(mailFields.configFile, mailFields.subject, mailFields.to, std::move(bodyLines),
                   firstAccount);
  return EXIT_SUCCESS;
}

int runRegister(Words words) {
  const commandline::RegistrationData regData = commandline::registerUser(words);
  if (regData.username.empty()) return reportMissing("No username was provided");
  if (regData.password.empty()) return reportMissing("No passsword was provided");
  if (!regData.server) throw commandline::UsageError("the server is missing: give it with -s");

  const bool accepted = client::registerUser(*regData.server, regData.username, regData.password);
  return accepted ? EXIT_SUCCESS : EXIT_FAILURE;
}

int runView(Words words) {
  const commandline::MailView mailView = commandline::newMailView(words);
  client::viewMail(mailView.paths, mailView.configFile, firstAccount);
  return EXIT_SUCCESS;
}

int dispatch(Words args) {
  if (args.size() < 2) return EXIT_SUCCESS;
  const Words words = args.subspan(1);
  const std::string_view command = words.front();

  if (command == "help") return runHelp();
  if (command == "new" && args.size() >= 7) return runNew(words);
  if (command == "daemon") client::mailDaemon(commandline::mailDaemonSetup(words), firstAccount);
  if (command == "register") return runRegister(words);
  if (command == "view") return runView(words);
  platform::printLine("Unknown command \"" + std::string(command) + '"');
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace quillmote

int main(int argc, char** argv) try {
  try {
    const int status = quillmote::dispatch(std::vector<std::string_view>(argv, argv + argc));
    const std::error_code failure = platform::tryFlush();
    if (!failure) return status;
    platform::printErrorLine("Failed to flush stdout: " + failure.message());
  } catch (const std::exception& error) {
    platform::tryFlush();  // Where both streams go to one place, the description comes last.
    platform::printErrorLine(platform::describe(error, stderr));
  }
  return EXIT_FAILURE;
} catch (const std::bad_alloc& error) {
  // An error was too large to describe. It is gone by now, which leaves room for this one.
  platform::printErrorLine(platform::describe(error, stderr));
  return EXIT_FAILURE;
}
