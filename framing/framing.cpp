#include "framing/framing.hpp"

#include <endian.h>

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/memory.hpp"

namespace framing {
namespace {

using Header = std::array<char, 4>;

bool fill(const platform::Socket& originator, std::span<char> buffer) {
  while (!buffer.empty()) {
    const std::size_t bytesReceived = originator.receive(buffer);
    if (bytesReceived == 0) return false;
    buffer = buffer.subspan(bytesReceived);
  }
  return true;
}

/// The buffer's next size: at most sixteen times what has arrived. The steps are counted down from
/// the full length, so that the last and largest one copies only a sixteenth of the payload.
std::size_t nextSize(std::size_t arrived, std::size_t messageLength) {
  constexpr std::size_t growth = 16;
  constexpr std::size_t firstSizeLimit = 65536;
  std::size_t size = messageLength;
  while (size > firstSizeLimit && size / growth > arrived) size /= growth;
  return size;
}

}  // namespace

bool sendMessage(const platform::Socket& recipient, std::string_view message) {
  if (message.size() > maxPayloadLength) return false;
  const auto header = std::bit_cast<Header>(htole32(static_cast<std::uint32_t>(message.size())));
  return recipient.send({header.data(), header.size()}, message);
}

bool receiveMessage(const platform::Socket& originator, std::string& message) {
  Header header{};
  if (!fill(originator, header)) return false;
  const std::size_t messageLength = le32toh(std::bit_cast<std::uint32_t>(header));

  std::string fullMessage;
  while (fullMessage.size() < messageLength) {
    const std::size_t arrived = fullMessage.size();
    const std::size_t size = nextSize(arrived, messageLength);
    platform::reserve(fullMessage, size);
    fullMessage.resize(size);
    if (!fill(originator, std::span(fullMessage).subspan(arrived))) return false;
  }
  message = std::move(fullMessage);
  return true;
}

}  // namespace framing
