#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json/value.hpp"
#include "platform/socket.hpp"

namespace quillmote::configurator {

class Account {
 public:
  /// The credentials are the user name, then the password.
  Account(std::vector<std::string> authenticationCredentials, std::string server);

  /// Builds the accounts that "active" names, in its order, and announces each once it is built.
  static std::vector<Account> getAccounts(const json::Value& accountBlock);
  static Account getAccount(const json::Value& accountBlock);

  const std::string& getUsername() const { return authenticationCredentials.at(0); }
  const std::string& getPassword() const { return authenticationCredentials.at(1); }
  const std::string& getMailbox() const { return mailbox; }

  /// The text is parsed only now, so a bad one does not stop a command that needs no server.
  platform::SocketAddress getServer() const;

 private:
  std::vector<std::string> authenticationCredentials;
  std::string server;
  std::string mailbox;
};

class Configuration {
 public:
  explicit Configuration(const json::Value& json);

  /// Raises commandline::UsageError if there are not that many active accounts.
  const Account& getAccount(std::uint64_t index) const;

 private:
  std::vector<Account> accounts;
};

json::Value getConfiguration(const std::string& filename);

/// The three steps that every command takes: read the file, build its accounts, choose one.
Account loadAccount(const std::string& configFile, std::uint64_t accountIndex);

}  // namespace quillmote::configurator
