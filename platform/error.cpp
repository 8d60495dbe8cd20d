#include "platform/error.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "platform/numbers.hpp"
#include "platform/terminal.hpp"

namespace platform {
namespace {

std::string demangle(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : symbol;
}

/// The function's name where it is exported, and otherwise a module and an offset for addr2line.
std::string nameOfCaller(const void* returnAddress) {
  // After a call that never returns, the return address may lie in the next function.
  const char* call = static_cast<const char*>(returnAddress) - 1;
  Dl_info info{};
  if (::dladdr(call, &info) == 0) return "??";
  if (info.dli_sname) {
    const std::string signature = demangle(info.dli_sname);
    return signature.substr(0, signature.find_first_of("<[("));
  }
  const auto offset = static_cast<std::uint32_t>(call - static_cast<const char*>(info.dli_fbase));
  const std::string module = info.dli_fname;
  return module.substr(module.rfind('/') + 1) + "+0x" + hexadecimal(offset, 6);
}

}  // namespace

Error::Error(std::string text, std::source_location place) : text(std::move(text)), place(place) {
  std::array<void*, 64> calls{};
  const int count = ::backtrace(calls.data(), static_cast<int>(calls.size()));
  trace.assign(calls.begin(), calls.begin() + count);
}

void Error::addContext(std::string_view activity) {
  context.insert(0, std::string(activity) + ": ");
}

SystemError::SystemError(const std::string& attempt, int errorNumber, std::source_location place)
    : Error(attempt + ": " + std::generic_category().message(errorNumber), place),
      errorNumber(errorNumber) {}

void throwErrno(std::string_view action, std::string_view subject, std::source_location place) {
  const int errorNumber = errno;
  throw SystemError("cannot " + std::string(action) + " '" + std::string(subject) + "'",
                    errorNumber, place);
}

std::string describe(const std::exception& error, std::FILE* stream) {
  std::string description = demangle(typeid(error).name());
  const auto* ours = dynamic_cast<const Error*>(&error);
  if (!ours) return description + ": " + shownOn(stream, error.what());

  description += " at " + std::string(ours->place.file_name()) + ':' +
                 std::to_string(ours->place.line()) + ": " +
                 shownOn(stream, ours->context + ours->text);
  for (const void* call : ours->trace) description += "\n    in " + nameOfCaller(call);
  return description;
}

}  // namespace platform
