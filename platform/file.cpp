#include "platform/file.hpp"

#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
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

/// A stream's own buffer would take a system call for every page.
using StreamBuffer = std::array<char, 65536>;

std::size_t sizeLeftIfKnown(std::FILE* file) {
  struct stat status {};
  if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<std::size_t>(std::max<off_t>(status.st_size - ::ftello(file), 0));
}

/// Whoever shares an inherited descriptor may have made it non-blocking.
void waitForMore(std::FILE* file, std::string_view name) {
  pollfd watched{::fileno(file), POLLIN, 0};
  if (::poll(&watched, 1, -1) < 0) throwErrno("wait for", name);
  std::clearerr(file);
}

/// `buffer` must outlive the stream.
std::string readToEnd(std::FILE* file, StreamBuffer& buffer, std::string_view name,
                      std::size_t pieceSize) {
  std::setvbuf(file, buffer.data(), _IOFBF, buffer.size());
  std::string bytes;
  reserve(bytes, sizeLeftIfKnown(file));
  std::vector<char> piece(pieceSize);
  while (!::feof_unlocked(file)) {
    const std::size_t count = ::fread_unlocked(piece.data(), 1, piece.size(), file);
    if (::ferror_unlocked(file)) {
      if (errno != EAGAIN) throwErrno("read", name);
      waitForMore(file, name);
    }
    reserve(bytes, bytes.size() + count);
    bytes.append(piece.data(), count);
  }
  return bytes;
}

}  // namespace

std::string readFile(const std::string& path) {
  constexpr std::size_t pieceSize = 16384;
  StreamBuffer buffer;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(systemPath(path), "rbe"),
                                                             &std::fclose);
  if (!file) throwErrno("open", path);
  return readToEnd(file.get(), buffer, path, pieceSize);
}

std::string readStandardInput(std::size_t pieceSize) {
  static StreamBuffer buffer;
  return readToEnd(stdin, buffer, "standard input", pieceSize);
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
