// Feeds each input to everything that reads a stranger's bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "json/reader.hpp"
#include "json/writer.hpp"
#include "platform/terminal.hpp"
#include "source/arraynotation.hpp"

namespace {

using platform::escapeControls;
using platform::LineBreaks;

void require(bool property) {
  if (!property) std::abort();
}

std::optional<json::Value> tryParse(std::string_view text) try {
  return json::parse(text, 256);  // Pretty text grows with the square of the depth.
} catch (const json::SyntaxError&) {
  return std::nullopt;
}

/// Apart from the tab, nothing that is a control character in ASCII or in UTF-8.
bool isInert(std::string_view text) {
  const auto control = [](unsigned char byte) {
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  };
  const auto highControl = [](unsigned char a, unsigned char b) { return a == 0xC2 && b < 0xA0; };
  return std::ranges::none_of(text, control) &&
         std::ranges::adjacent_find(text, highControl) == text.end();
}

void checkJson(std::string_view input) {
  require(json::parse(json::toCompactText(input)).asString("") == input);

  const std::optional<json::Value> value = tryParse(input);
  if (!value) return;
  // Not compared with the first text, because -0.0 is written "-0", which reads as the integer 0.
  const std::string again = json::toCompactText(json::parse(json::toCompactText(*value)));
  require(json::toCompactText(json::parse(json::toPrettyText(*value))) == again);
  require(json::toCompactText(json::parse(again)) == again);
}

void checkArrayNotation(std::string_view input) {
  const std::string notation = quillmote::textNotation(input);
  require(isInert(notation));
  // A recipient either survives the way back or is refused. It never turns into another one.
  if (const auto recipient = tryParse(notation)) require(recipient->asString("") == input);

  std::string numbers;
  quillmote::byteArrayNotation(input, [&](std::string_view piece) { numbers += piece; });
  json::Value list = json::parse(numbers);
  require(std::ranges::equal(*list.getIf<json::Array>(), input, [](json::Value& number, char byte) {
    return *number.getIf<std::int64_t>() == static_cast<std::int8_t>(byte);
  }));
}

void checkTerminal(std::string_view input) {
  const std::string line = escapeControls(input, LineBreaks::ESCAPE);
  require(isInert(line));
  require(escapeControls(line, LineBreaks::ESCAPE) == line);
  require(escapeControls(escapeControls(input, LineBreaks::KEEP), LineBreaks::ESCAPE) == line);
}

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkJson(input);
  checkArrayNotation(input);
  checkTerminal(input);
  return 0;
}
