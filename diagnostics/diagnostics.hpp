#pragma once

#include <cstdint>
#include <string_view>

namespace diagnostics {

enum class DebugType : std::int32_t { INFO = 0, WARNING = 1, ERROR = 2 };

/// Writes the level's tag, always in colour, and then `message` unchanged to standard output.
/// Calls from several threads do not interleave. Does not flush; a failed write raises.
void taggedPrint(std::string_view message, DebugType debugType);

/// The same, with a newline after the message.
void taggedPrintln(std::string_view message, DebugType debugType);

}  // namespace diagnostics
