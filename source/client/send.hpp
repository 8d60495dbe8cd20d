#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace quillmote::client {

/// Standard input from where it stands to its end, unchanged.
std::string composeMail();

/// A mail as it is sent. The server adds "from".
json::Value makeMail(json::Value recipients, std::string_view subject, std::string bodyText);

/// Returns once the account's server has accepted the mail.
void sendMail(const std::string& configFile, std::string_view subject,
              std::span<const std::string> addresses, std::string bodyText,
              std::uint64_t accountIndex);

}  // namespace quillmote::client
