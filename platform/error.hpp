#pragma once

#include <concepts>
#include <cstdio>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The base of every error of ours. It records where it was raised and the calls that led there.
class Error : public std::exception {
 public:
  explicit Error(std::string text, std::source_location place = std::source_location::current());

  const char* what() const noexcept override { return text.c_str(); }

  /// Says what the failed step was part of. It shows in the description; `what` stays as it is.
  void addContext(std::string_view activity);

 private:
  friend std::string describe(const std::exception& error, std::FILE* stream);

  std::string text;
  std::string context;
  std::source_location place;
  std::vector<void*> trace;
};

/// A failed system call.
class SystemError : public Error {
 public:
  SystemError(const std::string& attempt, int errorNumber,
              std::source_location place = std::source_location::current());

  int errorNumber;
};

/// Raises errno as "cannot <action> '<subject>': <reason>". It takes views, so that a caller need
/// not allocate, and risk errno, between the failed call and this one.
[[noreturn]] void throwErrno(std::string_view action, std::string_view subject,
                             std::source_location place = std::source_location::current());

/// Runs `work`, and adds `activity` to the context of an Error that leaves it.
auto during(std::string_view activity, std::invocable auto work) {
  try {
    return work();
  } catch (Error& error) {
    error.addContext(activity);
    throw;
  }
}

/// Class, place, context and message on the first line, then a line for each call of the trace,
/// with no newline at the end. The message may hold a stranger's text, so it is made safe for the
/// `stream` that the caller will write to.
std::string describe(const std::exception& error, std::FILE* stream);

}  // namespace platform
