#pragma once

// A frame is the payload's length, in four bytes with the least significant first, and the payload.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/socket.hpp"

namespace framing {

inline constexpr std::size_t maxPayloadLength = 0xFFFF'FFFF;

/// True once the whole frame is out. Of a message beyond `maxPayloadLength` nothing is sent.
bool sendMessage(const platform::Socket& recipient, std::string_view message);

/// Replaces `message` with the payload of the next frame, and takes no byte beyond that frame.
/// If the connection ends first, the result is false and `message` is untouched. Memory grows with
/// the bytes that have arrived, whatever length the peer announces.
bool receiveMessage(const platform::Socket& originator, std::string& message);

}  // namespace framing
