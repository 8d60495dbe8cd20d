#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "json/value.hpp"
#include "platform/error.hpp"

namespace json {

/// Gives a line and a column and never quotes the text, which may hold a password.
struct SyntaxError : platform::Error {
  using Error::Error;
};

/// Reads RFC 8259, and beyond it:
///  - an empty text is null, and whatever follows the first value is ignored;
///  - a comma may stand before a closing bracket or brace;
///  - null, true and false may be in any letter case;
///  - strings are bytes, and an escaped surrogate without its partner is U+FFFD;
///  - of two members with one key, the later wins.
/// A number too large for 64 bits, and nesting beyond `maxDepth` levels, are syntax errors.
Value parse(std::string_view text, std::size_t maxDepth = std::numeric_limits<std::size_t>::max());

/// Reads a whole file, to any depth. An empty file is an error, not null.
Value parseFile(const std::string& path);

}  // namespace json
