#pragma once

#include <string_view>
#include <system_error>

namespace platform {

/// Writes to standard output, which keeps its default buffering. Raises SystemError.
void print(std::string_view text);
void printLine(std::string_view text);

/// Flushes standard output. Raises SystemError.
void flush();

/// The same for the end of the process, where nobody is left to catch.
std::error_code tryFlush() noexcept;

/// Writes a line to standard error. A failure has nowhere to go and is dropped.
void printErrorLine(std::string_view text);

}  // namespace platform
