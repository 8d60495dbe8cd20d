#include "platform/file.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/error.hpp"
#include "platform/memory.hpp"

namespace platform {
namespace {

/// The system would cut a path at a NUL byte, and so act on another one.
const char* systemPath(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw Error("the path '" + path + "' holds a NUL byte");
  return path.c_str();
}

std::size_t sizeIfKnown(std::FILE* file) {
  struct stat status {};
  const bool known = ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  return known ? static_cast<std::size_t>(status.st_size) : 0;
}

}  // namespace

std::string readFile(const std::string& path, std::size_t pieceSize) {
  std::array<char, 65536> buffer;  // The stream's own would take a system call for every page.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(systemPath(path), "rbe"),
                                                             &std::fclose);
  if (!file) throwErrno("open", path);
  std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());

  std::string bytes;
  reserve(bytes, sizeIfKnown(file.get()));
  std::vector<char> piece(pieceSize);
  while (!::feof_unlocked(file.get())) {
    const std::size_t count = ::fread_unlocked(piece.data(), 1, piece.size(), file.get());
    if (::ferror_unlocked(file.get())) throwErrno("read", path);
    reserve(bytes, bytes.size() + count);
    bytes.append(piece.data(), count);
  }
  return bytes;
}

bool isPresent(const std::string& path) {
  struct stat status {};
  return ::lstat(systemPath(path), &status) == 0;
}

void makeDirectory(const std::string& path) {
  if (::mkdir(systemPath(path), 0777) == 0) return;
  if (errno != EEXIST || !isPresent(path)) throwErrno("create the directory", path);
}

}  // namespace platform
