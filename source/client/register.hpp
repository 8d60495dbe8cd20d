#pragma once

#include <string_view>

#include "platform/socket.hpp"

namespace quillmote::client {

/// Reports the outcome, and returns false if the server refused. Any other failure raises.
[[nodiscard]] bool registerUser(const platform::SocketAddress& server, std::string_view username,
                                std::string_view password);

}  // namespace quillmote::client
