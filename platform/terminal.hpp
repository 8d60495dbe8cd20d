#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// A line break inside a one-line value could forge a line, so only a body may keep its own.
enum class LineBreaks { ESCAPE, KEEP };

/// Turns each control character but the tab, and each byte that is not UTF-8, into `\xHH`.
/// A line break is a line feed, with or without a carriage return directly before it.
std::string escapeControls(std::string_view text, LineBreaks lineBreaks);

/// A stranger's text as it may be written to `stream`: escaped for a terminal, which would obey
/// its control characters, and unchanged for anything else.
std::string shownOn(std::FILE* stream, std::string text,
                    LineBreaks lineBreaks = LineBreaks::ESCAPE);

}  // namespace platform
