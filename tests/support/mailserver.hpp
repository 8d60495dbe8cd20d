#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/loopback.hpp"

namespace support {

/// A stand-in for a mail server, in memory and on loopback. A new user has the folders Drafts,
/// Inbox and Sent, and a folder numbers its mails from 1. It does not relay: a recipient on another
/// server is passed over.
class MailServer {
 public:
  explicit MailServer(const platform::SocketAddress& address = anyLoopbackPort);

  platform::SocketAddress address() const { return server.address(); }

 private:
  struct Folder {
    std::map<std::string, Folder> subfolders;
    std::vector<std::string> mails;  ///< As compact text.
  };
  struct User {
    std::string password;
    Folder root;
  };
  class Session;

  std::mutex mutex;
  std::map<std::string, User> users;
  LoopbackServer server;
};

}  // namespace support
