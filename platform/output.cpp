#include "platform/output.hpp"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/error.hpp"

namespace platform {

void print(std::string_view text) {
  if (text.empty()) return;
  // A line-buffered stream can report a full count although the write behind it failed.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout))
    throwErrno("write to", "standard output");
}

void printLine(std::string_view text) {
  print(text);
  print("\n");
}

void flush() {
  if (std::fflush(stdout) != 0) throwErrno("flush", "standard output");
}

std::error_code tryFlush() noexcept {
  return {std::fflush(stdout) == 0 ? 0 : errno, std::generic_category()};
}

void printErrorLine(std::string_view text) {
  const std::string line = std::string(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace platform
