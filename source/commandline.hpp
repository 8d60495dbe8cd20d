#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.hpp"
#include "platform/socket.hpp"

namespace quillmote::commandline {

inline constexpr std::string_view VERSION = "v0.3.2";

/// Something that the user gave is malformed, or something that is needed is missing.
struct UsageError : platform::Error {
  using Error::Error;
};

struct MailData {
  std::string configFile;
  std::string subject;
  std::vector<std::string> to;
};

struct RegistrationData {
  std::string username;
  std::string password;
  std::optional<platform::SocketAddress> server;
};

struct MailView {
  std::string configFile;
  std::string account;  ///< No option fills it.
  std::vector<std::string> paths;
};

using Words = std::span<const std::string_view>;

// An option takes the next word as its value, whatever that holds, and its last occurrence wins.
// Other words are skipped, and a missing option leaves its field empty.

/// Returns the path of the configuration file.
std::string mailDaemonSetup(Words args);
MailData newMailParse(Words args);
RegistrationData registerUser(Words args);
MailView newMailView(Words args);

/// Reads "address:port", ignoring anything from a second colon on. Raises platform::Error.
platform::SocketAddress parseServer(std::string_view text);

void showHelp();

}  // namespace quillmote::commandline
