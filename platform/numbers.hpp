#pragma once

// Floating-point text with a decimal point, whatever the locale. <charconv> would not do: it cannot
// tell a number too small from one too large, and it makes every run of the program load libm.

#include <string>

namespace platform {

/// A number too small gives zero, and one too large infinity.
double parseDouble(const std::string& text);

/// As "%.18g".
std::string formatDouble(double number);

}  // namespace platform
