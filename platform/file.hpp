#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// Everything up to the end of `path`, which may be a pipe or a terminal. Raises SystemError.
std::string readFile(const std::string& path);

/// The process's own standard input, from where it stands to its end, taken from the stream in
/// pieces of `pieceSize` bytes. Nothing may have used `stdin` before. Raises SystemError.
std::string readStandardInput(std::size_t pieceSize);

/// Whether `lstat` finds an entry of any kind, a dangling link included. Any failure means no.
bool isPresent(const std::string& path);

/// Creates one level, with mode 0777 before the umask. An entry that got there first is no failure.
void makeDirectory(const std::string& path);

}  // namespace platform
