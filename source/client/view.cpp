#include "source/client/view.hpp"

#include "json/reader.hpp"
#include "platform/output.hpp"
#include "platform/terminal.hpp"
#include "source/commandline.hpp"
#include "source/configurator.hpp"

namespace quillmote::client {

using platform::printLine;
using platform::shownOn;

void viewMail(std::span<const std::string> mailPaths, const std::string& configFile,
              std::uint64_t accountIndex) {
  configurator::loadAccount(configFile, accountIndex);
  if (mailPaths.empty()) throw commandline::UsageError("the mail path is missing: give it with -m");

  json::Value mail = json::parseFile(mailPaths.front());
  platform::during("viewing '" + mailPaths.front() + "'", [&] {
    printLine("From: " + shownOn(stdout, mail.takeString("from")));
    printLine("Subject: " + shownOn(stdout, mail.takeString("subject")) + '\n');
    printLine(shownOn(stdout, mail.takeString("body"), platform::LineBreaks::KEEP));
  });
}

}  // namespace quillmote::client
