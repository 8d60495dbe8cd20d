#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Creates the file `path`, with mode 0666 before the umask, so that no failure, signal or power
/// cut can leave a part of it: it gets its name only once `bytes` are whole on the disk. An entry
/// that has that name by then stays, and is no failure. Raises SystemError.
///
/// Until then the file has no name at all. Only where the system cannot do that does it have a
/// temporary one, ".quillmote-" and sixteen digits, which a killed process leaves behind.
///
/// Where the file system has neither RENAME_NOREPLACE nor links, the name is tested and then taken
/// in two steps. Only there can a file be replaced: one that got the name in between, such as a
/// second fetcher's whole copy of the same mail.
void publishFile(const std::string& path, std::string_view bytes);

}  // namespace platform
