#include "platform/numbers.hpp"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

locale_t plainLocale() {
  static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

std::string hexadecimal(std::uint64_t value, std::size_t digits) {
  std::string text(digits, '0');
  for (; digits > 0; value >>= 4) text[--digits] = "0123456789ABCDEF"[value & 0xF];
  return text;
}

double parseDouble(const std::string& text) {
  return ::strtod_l(text.c_str(), nullptr, plainLocale());
}

std::string formatDouble(double number) {
  std::array<char, 32> text{};
  const locale_t previous = ::uselocale(plainLocale());
  std::snprintf(text.data(), text.size(), "%.18g", number);
  ::uselocale(previous);
  return text.data();
}

}  // namespace platform
