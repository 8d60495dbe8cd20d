/*
 * Turns JSON text into a tree of values with a loop in place of recursion. Each round reads one
 * value into a slot; a container arrives empty and goes onto a stack, and the next slot is then
 * made inside the innermost open container. All reading consumes the front of one shared view, and
 * an error works out its position from how much of that view is left. Empty text is null when
 * parsed directly but an error when it comes from a file.
 */
#include "json/reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "json/escapes.hpp"
#include "platform/file.hpp"
#include "platform/memory.hpp"
#include "platform/numbers.hpp"
#include "platform/unicode.hpp"

namespace json {
namespace {

/// Keeps its own stack of open containers, so that no depth can overflow the call stack.
class Reader {
 public:
  Reader(std::string_view text, std::size_t maxDepth)
      : text(text), rest(text), maxDepth(maxDepth) {}

  // For `[1,{"a":2}]` the slots are the document, the first element, the second element and the
  // member "a". Then both containers close, the slot is null and the loop ends.
  Value readDocument() {
    Value document;
    for (Value* slot = &document; slot;) {
      *slot = readValue();
      const bool opens = slot->getIf<Array>() || slot->getIf<Object>();
      if (opens) open.push_back(slot);
      // Checked right after the push, so a limit of 1 accepts `[1]` and refuses `[[` before
      // reading further.
      if (open.size() > maxDepth) fail("more than " + std::to_string(maxDepth) + " levels deep");
      slot = nextSlot(opens);
    }
    return document;
  }

 private:
  /// Closes the containers that end here, and adds a place for the value that comes next, if any.
  Value* nextSlot(bool justOpened) {
    for (; !open.empty(); open.pop_back(), justOpened = false) {
      auto* elements = open.back()->getIf<Array>();
      // Directly after an opening no comma is consumed, so `[,]` fails when a value is expected,
      // while `[1,]` closes normally.
      const bool separated = justOpened || acceptToken(',');
      if (acceptToken(elements ? ']' : '}')) continue;
      if (!separated) fail(elements ? "expected ',' or ']'" : "expected ',' or '}'");
      // For a repeated key, operator[] returns the existing member, and the later value overwrites
      // it.
      return elements ? &elements->emplace_back() : &(*open.back()->getIf<Object>())[readKey()];
    }
    return nullptr;
  }

  std::string readKey() {
    if (!acceptToken('"')) fail("expected a key");
    std::string key = readString();
    if (!acceptToken(':')) fail("expected ':'");
    return key;
  }

  /// A container comes back empty: only its opening is read.
  Value readValue() {
    // This first test also skips white space, which is why the tests after it need not.
    if (acceptToken('"')) return readString();
    if (accept('[')) return Array();
    if (accept('{')) return Object();
    if (acceptWord("null")) return {};
    if (acceptWord("true")) return true;
    if (acceptWord("false")) return false;
    return readNumber();
  }

  Value readNumber() {
    const char* start = rest.data();
    const bool negative = accept('-');
    // A leading zero ends the integer part. In `[01]` the 1 is left over and fails as a missing
    // comma or bracket.
    if (!accept('0')) skipDigits(negative ? "expected a digit" : "expected a value");
    const char* integerEnd = rest.data();
    if (accept('.')) skipDigits();
    if (accept('e') || accept('E')) {
      if (!accept('+')) accept('-');
      skipDigits();
    }

    // Any fraction or exponent makes a double, even in 1.0. Otherwise signed is tried first, so
    // 9223372036854775807 is signed and 9223372036854775808 unsigned. A negative number below the
    // signed range fails both, as an unsigned from_chars takes no minus sign.
    if (rest.data() != integerEnd) {
      const double real = platform::parseDouble({start, rest.data()});
      if (std::isfinite(real)) return real;
    } else {
      if (std::int64_t n{}; std::from_chars(start, integerEnd, n).ec == std::errc()) return n;
      if (std::uint64_t n{}; std::from_chars(start, integerEnd, n).ec == std::errc()) return n;
    }
    fail("the number is too large");
  }

  /// Reads from behind the opening quote.
  std::string readString() {
    std::string bytes;
    platform::reserve(bytes, lengthToClosingQuote());
    while (true) {
      // The run also stops at a slash or a DEL byte. Both may stand unescaped, so the last branch
      // copies them singly.
      bytes += take(plainRunLength(rest));
      if (accept('"')) return bytes;
      if (accept('\\'))
        readEscape(bytes);
      else if (rest.empty())
        fail("the string is not closed");
      else if (static_cast<unsigned char>(rest.front()) < 0x20)
        fail("a control character is not escaped");
      else
        bytes += take(1);
    }
  }

  /// No string is longer than its escaped form, so this sizes its buffer once.
  std::size_t lengthToClosingQuote() const {
    // A quote closes the string only behind an even number of backslashes. In `a\"b"` the quote at
    // 2 has one and is passed over; the one at 4 has none. If nothing but backslashes precede it,
    // npos + 1 wraps to 0, the right start.
    for (std::size_t quote = rest.find('"'); quote != npos; quote = rest.find('"', quote + 1)) {
      const std::size_t firstBackslash = rest.substr(0, quote).find_last_not_of('\\') + 1;
      if ((quote - firstBackslash) % 2 == 0) return quote;
    }
    return 0;
  }

  void readEscape(std::string& bytes) {
    for (std::size_t index = 0; index < escapeLetters.size(); ++index)
      if (accept(escapeLetters[index])) return bytes.push_back(escapedBytes[index]);
    if (!accept('u')) fail("unknown escape");
    platform::appendUtf8(bytes, readCodePoint());
  }

  // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
  char32_t readCodePoint() {
    const char32_t first = readCodeUnit();
    if (first < 0xD800 || first > 0xDFFF) return first;
    if (const std::string_view afterFirst = rest; first < 0xDC00 && rest.starts_with("\\u")) {
      take(2);
      const char32_t second = readCodeUnit();
      if (second >= 0xDC00 && second <= 0xDFFF)
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
      rest = afterFirst;
    }
    return 0xFFFD;
  }

  char32_t readCodeUnit() {
    const std::string_view digits = rest.substr(0, 4);
    std::uint16_t unit = 0;
    if (std::from_chars(digits.begin(), digits.end(), unit, 16).ptr - digits.begin() != 4)
      fail("expected four hexadecimal digits");
    take(4);
    return unit;
  }

  // The result points into the source text and stays valid as `rest` moves on. `count` must not
  // exceed what is left.
  std::string_view take(std::size_t count) {
    const std::string_view taken(rest.data(), count);
    rest.remove_prefix(count);
    return taken;
  }

  bool accept(char expected) {
    if (!rest.starts_with(expected)) return false;
    take(1);
    return true;
  }

  bool acceptToken(char expected) {
    while (accept(' ') || accept('\n') || accept('\r') || accept('\t')) continue;
    return accept(expected);
  }

  bool acceptWord(std::string_view lowerCase) {
    // Setting bit 0x20 lowers an ASCII letter: N, 0x4E, becomes n, 0x6E.
    const auto toLower = [](char letter) { return static_cast<char>(letter | 0x20); };
    if (!std::ranges::equal(rest.substr(0, lowerCase.size()), lowerCase, {}, toLower)) return false;
    take(lowerCase.size());
    return true;
  }

  void skipDigits(const char* ifNone = "expected a digit") {
    if (take(std::min(rest.find_first_not_of("0123456789"), rest.size())).empty()) fail(ifNone);
  }

  [[noreturn]] void fail(const std::string& reason) const {
    // Counts columns in bytes from 1. On the first line `rfind` finds nothing, and npos + 1 wraps
    // to 0.
    const std::string_view read = text.substr(0, text.size() - rest.size());
    const auto line = std::ranges::count(read, '\n') + 1;
    const std::size_t lineStart = read.rfind('\n') + 1;
    throw SyntaxError("line " + std::to_string(line) + ", column " +
                      std::to_string(read.size() - lineStart + 1) + ": " + reason);
  }

  static constexpr std::size_t npos = std::string_view::npos;

  std::string_view text;
  std::string_view rest;
  std::size_t maxDepth;
  std::vector<Value*> open;  ///< Stable, as a container does not grow while its child is open.
};

}  // namespace

Value parse(std::string_view text, std::size_t maxDepth) {
  return text.empty() ? Value() : Reader(text, maxDepth).readDocument();
}

Value parseFile(const std::string& path) {
  const std::string text = platform::readFile(path);
  return platform::during("parsing '" + path + "'", [&] {
    if (text.empty()) throw SyntaxError("the file is empty");
    return parse(text);
  });
}

}  // namespace json
