#include "source/configurator.hpp"

#include <utility>

#include "diagnostics/diagnostics.hpp"
#include "json/reader.hpp"
#include "source/commandline.hpp"

namespace quillmote::configurator {

Account::Account(std::vector<std::string> authenticationCredentials, std::string server)
    : authenticationCredentials(std::move(authenticationCredentials)), server(std::move(server)) {}

std::vector<Account> Account::getAccounts(const json::Value& accountBlock) {
  std::vector<Account> accounts;
  for (const json::Value& entry : accountBlock.arrayAt("active")) {
    const std::string& accountName = entry.asString("active");
    accounts.push_back(platform::during("account '" + accountName + "'", [&] {
      return getAccount(accountBlock.objectAt(accountName));
    }));
    taggedPrintln("Activated account '" + accountName + "'", diagnostics::DebugType::INFO);
  }
  return accounts;
}

Account Account::getAccount(const json::Value& accountBlock) {
  const json::Value& auth = accountBlock.objectAt("auth");
  std::vector credentials{auth.stringAt("username"), auth.stringAt("password")};
  Account account(std::move(credentials), accountBlock.stringAt("server"));
  account.mailbox = accountBlock.stringAt("mailDirectory");
  return account;
}

platform::SocketAddress Account::getServer() const {
  return commandline::parseServer(server);
}

Configuration::Configuration(const json::Value& json)
    : accounts(Account::getAccounts(json.objectAt("accounts"))) {}

const Account& Configuration::getAccount(std::uint64_t index) const {
  if (index >= accounts.size())
    throw commandline::UsageError("\"active\" names no account at index " + std::to_string(index));
  return accounts[index];
}

json::Value getConfiguration(const std::string& filename) {
  return json::parseFile(filename);
}

Account loadAccount(const std::string& configFile, std::uint64_t accountIndex) {
  const json::Value document =
      platform::during("loading the configuration", [&] { return getConfiguration(configFile); });
  return platform::during("loading the configuration '" + configFile + "'",
                          [&] { return Configuration(document).getAccount(accountIndex); });
}

}  // namespace quillmote::configurator
