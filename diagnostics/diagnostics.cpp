/*
 * Prints a message behind a coloured level tag, holding one lock across the three writes so that
 * no other thread's message lands between them; the newline is joined to the message beforehand to
 * fall under the same lock.
 */
#include "diagnostics/diagnostics.hpp"

#include <mutex>
#include <string>

#include "platform/output.hpp"

namespace diagnostics {
namespace {

constinit std::recursive_mutex writeMutex;

constexpr std::string_view defaultColour = "\x1B[39m";

std::string colouredTag(DebugType debugType) {
  switch (debugType) {
    case DebugType::INFO: return "\x1B[32m[INFO] ";
    case DebugType::WARNING: return "\x1B[35m[WARNING] ";
    case DebugType::ERROR: return "\x1B[31m[ERROR] ";
  }
  // Reached only by a value outside the enumeration: 7 gives "[7] ".
  return '[' + std::to_string(static_cast<std::int32_t>(debugType)) + "] ";
}

}  // namespace

void taggedPrint(std::string_view message, DebugType debugType) {
  const std::scoped_lock lock(writeMutex);
  platform::print(colouredTag(debugType));
  platform::print(defaultColour);
  platform::print(message);
}

void taggedPrintln(std::string_view message, DebugType debugType) {
  taggedPrint(std::string(message) + '\n', debugType);
}

}  // namespace diagnostics
