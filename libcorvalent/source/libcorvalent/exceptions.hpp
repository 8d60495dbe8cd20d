#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <utility>

#include "platform/error.hpp"

namespace libcorvalent {

/// The server refused a request. The reply has been read whole, so the client can go on.
class CorvalentException : public platform::Error {
 public:
  CorvalentException(std::string message, std::int64_t statusCode,
                     std::source_location place = std::source_location::current())
      : Error(message, place), message(std::move(message)), statusCode(statusCode) {}

  std::string message;      ///< The server's text, as received.
  std::int64_t statusCode;  ///< Never 0.
};

}  // namespace libcorvalent
