#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// As std::string::reserve, for a buffer that may hold a whole mail. Faulting in fresh pages costs
/// more than filling them, so a large buffer asks for huge ones. Room left unused costs nothing.
void reserve(std::string& buffer, std::size_t capacity);

}  // namespace platform
