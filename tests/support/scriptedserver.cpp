/*
 * Replays fixed replies, whatever the requests say. For each connection it reads a framed request,
 * records it and sends the next reply; it returns, and so hangs up, after the last reply or when a
 * request is cut short. Each connection starts again at the first reply, while all of them share
 * the record under the mutex.
 */
#include "tests/support/scriptedserver.hpp"

#include <sys/socket.h>

#include <array>
#include <chrono>
#include <utility>

namespace support {
namespace {

bool receiveAll(const platform::Socket& client, void* buffer, std::size_t size) {
  // Fewer bytes mean that the client hung up or the call failed; `cmp_equal` keeps -1 from
  // matching a huge unsigned size.
  return std::cmp_equal(::recv(client.native(), buffer, size, MSG_WAITALL), size);
}

void trickle(const platform::Socket& client, std::string_view bytes) {
  for (const char& byte : bytes) {
    client.send({&byte, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

std::string frame(std::string_view payload) {
  std::string bytes;
  // Lowest byte first: a payload of 300 bytes gets the length 44, 1, 0, 0, and `receiveRequest`
  // reads it back as 44 + 256 * 1.
  for (const int shift : {0, 8, 16, 24}) bytes += static_cast<char>(payload.size() >> shift);
  return bytes.append(payload);
}

std::string success(std::string_view response) {
  return R"({"status":{"code":0},"response":)" + std::string(response) + "}";
}

ScriptedServer::ScriptedServer(std::vector<std::string> replies, Delivery delivery)
    : server([this, replies = std::move(replies), delivery](const platform::Socket& client) {
        for (const std::string& reply : replies) {
          if (!receiveRequest(client)) return;
          switch (delivery) {
            case Delivery::FRAMED: client.send(frame(reply)); break;
            case Delivery::TRICKLED: trickle(client, frame(reply)); break;
            case Delivery::RAW: client.send(reply); break;
          }
        }
      }) {}

std::vector<std::string> ScriptedServer::requests() const {
  const std::scoped_lock lock(mutex);
  return received;
}

bool ScriptedServer::receiveRequest(const platform::Socket& client) {
  std::array<unsigned char, 4> length{};
  if (!receiveAll(client, length.data(), length.size())) return false;
  std::string payload(length[0] + 256U * (length[1] + 256U * (length[2] + 256U * length[3])), '\0');
  if (!receiveAll(client, payload.data(), payload.size())) return false;

  // Locked only after receiving, so a silent client does not block `requests`.
  const std::scoped_lock lock(mutex);
  received.push_back(std::move(payload));
  return true;
}

}  // namespace support
