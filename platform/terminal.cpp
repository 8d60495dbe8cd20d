#include "platform/terminal.hpp"

#include <unistd.h>

#include "platform/numbers.hpp"
#include "platform/unicode.hpp"

namespace platform {
namespace {

bool isControl(char32_t code) {
  return (code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F);
}

bool startsWithLineBreak(std::string_view text) {
  return text.starts_with('\n') || text.starts_with("\r\n");
}

}  // namespace

std::string escapeControls(std::string_view text, LineBreaks lineBreaks) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto [code, size, valid] = firstCharacter(text);
    const bool keptBreak = lineBreaks == LineBreaks::KEEP && startsWithLineBreak(text);
    if (keptBreak || (valid && !isControl(code)))
      shown += text.substr(0, size);
    else
      shown += "\\x" + hexadecimal(code, 2);
    text.remove_prefix(size);
  }
  return shown;
}

std::string shownOn(std::FILE* stream, std::string text, LineBreaks lineBreaks) {
  if (::isatty(::fileno(stream))) return escapeControls(text, lineBreaks);
  return text;
}

}  // namespace platform
