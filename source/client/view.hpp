#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillmote::client {

/// Prints the mail in the first of `mailPaths`. The account must load, but is not otherwise used.
void viewMail(std::span<const std::string> mailPaths, const std::string& configFile,
              std::uint64_t accountIndex);

}  // namespace quillmote::client
