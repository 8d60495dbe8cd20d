#pragma once

#include <string>

#include "json/value.hpp"
#include "platform/error.hpp"

namespace json {

/// The value holds a NaN or an infinite number.
struct WriteError : platform::Error {
  using Error::Error;
};

// Both forms write members in the byte order of their keys, escape the slash, write floating-point
// numbers as "%.18g" does, and end without a newline. They recurse once for each level of nesting.

/// With no whitespace at all.
std::string toCompactText(const Value& value);

/// With a line for each element or member, indented by four spaces a level.
std::string toPrettyText(const Value& value);

}  // namespace json
