#include "platform/publish.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/descriptor.hpp"
#include "platform/error.hpp"
#include "platform/numbers.hpp"

namespace platform {
namespace {

constexpr mode_t fileMode = 0666;

/// Empty for a bare name, and otherwise with its closing slash.
std::string directoryOf(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

/// The ways in which kernels and file systems say that they lack a feature.
bool isUnsupported(int errorNumber) {
  return errorNumber == EOPNOTSUPP || errorNumber == ENOSYS || errorNumber == EINVAL ||
         errorNumber == EISDIR || errorNumber == EPERM;
}

void writeAndSync(const Descriptor& file, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
    if (written < 0) throwErrno("write", path);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fdatasync(file.get()) != 0) throwErrno("sync", path);
}

/// False, with nothing left behind, if the system cannot create or cannot link an unnamed file.
bool publishUnnamed(const std::string& path, std::string_view bytes) {
  const std::string directory = directoryOf(path) + '.';
  Descriptor file(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, fileMode));
  if (!file && isUnsupported(errno)) return false;
  if (!file) throwErrno("create", path);
  writeAndSync(file, bytes, path);

  // Linking the descriptor itself takes a privilege on most kernels. Without /proc this is ENOENT.
  const std::string handle = "/proc/self/fd/" + std::to_string(file.get());
  if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno == ENOENT || isUnsupported(errno)) return false;
    if (errno != EEXIST) throwErrno("create", path);
  }
  if (!file.close()) throwErrno("close", path);
  return true;
}

/// Random, so that neither another process nor a name still to be published will be the same.
std::string temporaryPathBeside(const std::string& path) {
  std::uint64_t random = 0;
  if (::getrandom(&random, sizeof random, 0) < 0) throwErrno("choose a temporary name for", path);
  return directoryOf(path) + ".quillmote-" + hexadecimal(random, 16);
}

struct RemoveOnExit {
  ~RemoveOnExit() { ::unlink(path.c_str()); }
  const std::string& path;
};

/// Gives `from` the name `to` by the safest call that works. False, with errno set, on a failure,
/// which is EEXIST if the name is taken.
bool giveName(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (!isUnsupported(errno)) return false;
  if (::link(from, to) == 0) return true;
  if (errno == EEXIST) return false;

  // Any other error may mean that there are no links here: some file systems say so with EIO.
  if (struct stat status{}; ::lstat(to, &status) == 0) errno = EEXIST;
  return errno == ENOENT && ::rename(from, to) == 0;
}

void publishByTemporaryName(const std::string& path, std::string_view bytes) {
  const std::string temporary = temporaryPathBeside(path);
  Descriptor file(::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, fileMode));
  if (!file) throwErrno("create", path);
  const RemoveOnExit unlessRenamed{temporary};
  writeAndSync(file, bytes, path);
  if (!file.close()) throwErrno("close", path);
  if (!giveName(temporary.c_str(), path.c_str()) && errno != EEXIST) throwErrno("create", path);
}

}  // namespace

void publishFile(const std::string& path, std::string_view bytes) {
  if (!publishUnnamed(path, bytes)) publishByTemporaryName(path, bytes);
}

}  // namespace platform
