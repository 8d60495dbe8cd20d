#pragma once

#include <cstdint>
#include <string>

#include "libcorvalent/client.hpp"

namespace quillmote::client {

/// Mirrors the account's folders into its mail directory, pass after pass, until a signal or the
/// first failure ends it.
[[noreturn]] void mailDaemon(const std::string& configFile, std::uint64_t accountIndex);

/// One pass, depth first, over the folders below `currentFolder`, whose own mails are left out.
void createFolderStructures(const std::string& mailboxDirectory, const std::string& currentFolder,
                            libcorvalent::CorvalentClient& client);

}  // namespace quillmote::client
