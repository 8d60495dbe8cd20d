#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"
#include "platform/socket.hpp"

namespace libcorvalent {

/// One connection to a mail server, for one thread at a time.
///
/// Each operation sends one request and blocks until its reply has arrived. Names, paths and mails
/// pass through unchanged and unchecked. A refusal raises CorvalentException, a reply of the wrong
/// shape one of the JSON reader's errors, and a lost connection json::NotAnObjectError.
class CorvalentClient {
 public:
  /// Connects, or raises platform::SystemError.
  explicit CorvalentClient(const platform::SocketAddress& endpoint) : connection(endpoint) {}

  void authenticate(std::string_view username, std::string_view password);
  void registerUser(std::string_view username, std::string_view password);

  /// The names of the folder's subfolders, in the server's order.
  std::vector<std::string> listFolder(std::string_view folderPath);
  void createFolder(std::string_view folderPath);
  void deleteFolder(std::string_view folderPath);

  void sendMail(json::Value messageBlock);
  /// Returns the identifier that the server gave the mail.
  std::string storeMail(std::string_view folderPath, json::Value messageBlock);
  /// The identifiers of the folder's mails, in the server's order.
  std::vector<std::string> listMail(std::string_view folderPath);
  json::Value fetchMail(std::string_view folderPath, std::string_view mailID);
  /// Returns the mail's identifier if the server names one, and otherwise an empty string.
  std::string editMail(std::string_view mailPath, json::Value messageBlock);

 private:
  auto request(const std::string& command, json::Object requestBlock, auto readResult);
  void send(std::string_view command, json::Object requestBlock);
  json::Value receive();

  platform::Socket connection;
};

}  // namespace libcorvalent
