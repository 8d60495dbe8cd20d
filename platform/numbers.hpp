#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// The low `digits` digits of `value`, in upper case.
std::string hexadecimal(std::uint64_t value, std::size_t digits);

// These two use a decimal point, whatever the locale. <charconv> would not do: it cannot tell a
// number too small from one too large, and it makes every run of the program load libm.

/// A number too small gives zero, and one too large infinity.
double parseDouble(const std::string& text);

/// As "%.18g".
std::string formatDouble(double number);

}  // namespace platform
