#include "source/client/fetcher.hpp"

#include <chrono>
#include <thread>

#include "diagnostics/diagnostics.hpp"
#include "platform/output.hpp"
#include "platform/terminal.hpp"
#include "source/arraynotation.hpp"
#include "source/client/connect.hpp"
#include "source/client/store.hpp"

namespace quillmote::client {
namespace {

using enum diagnostics::DebugType;
using libcorvalent::CorvalentClient;

constexpr std::chrono::seconds pauseBetweenPasses(5);

void announce(const std::string& step, const std::string& name) {
  taggedPrintln(step + " '" + platform::shownOn(stdout, name) + "'...", INFO);
}

void reportSkipped(const std::string& kind, const std::string& name) {
  taggedPrintln("Skipping " + kind + ' ' + textNotation(name) + ": not a plain name", WARNING);
}

void fetchNewMails(const std::string& folderPath, const LocalFolder& local,
                   CorvalentClient& client) {
  for (const std::string& mailID : client.listMail(folderPath)) {
    if (!isPlainName(mailID)) {
      reportSkipped("mail", mailID);
    } else if (!local.holds(mailID)) {
      announce("Fetching mail message", mailID);
      local.add(mailID, client.fetchMail(folderPath, mailID));
    }
  }
}

}  // namespace

void mailDaemon(const std::string& configFile, std::uint64_t accountIndex) {
  const configurator::Account chosenAccount = configurator::loadAccount(configFile, accountIndex);
  CorvalentClient client = logIn(chosenAccount);
  taggedPrintln("Found folders: " + arrayNotation(client.listFolder("/")), INFO);
  if (const LocalFolder root(chosenAccount.getMailbox()); !root.isPresent()) root.create();

  while (true) {
    taggedPrintln("Starting mail check cycle...", INFO);
    createFolderStructures(chosenAccount.getMailbox(), "/", client);
    taggedPrintln("Mail check cycle completed", INFO);
    platform::flush();  // The signal that ends us would take buffered lines with it.
    std::this_thread::sleep_for(pauseBetweenPasses);
  }
}

// The limit on a path's length also bounds the recursion: a folder too deep cannot be created.
void createFolderStructures(const std::string& mailboxDirectory, const std::string& currentFolder,
                            CorvalentClient& client) {
  const std::string prefix = currentFolder + '/';  // Servers see "//Inbox", and may rely on it.
  for (const std::string& directory : client.listFolder(currentFolder)) {
    if (!isPlainName(directory)) {
      reportSkipped("folder", directory);
      continue;
    }
    const std::string folderPath = prefix + directory;
    const LocalFolder local(mailboxDirectory + folderPath);
    announce("Checking for local directory for remote directory", directory);
    if (!local.isPresent()) {
      announce("Creating local directory for remote directory", directory);
      local.create();
    }
    fetchNewMails(folderPath, local, client);
    createFolderStructures(mailboxDirectory, folderPath, client);
  }
}

}  // namespace quillmote::client
