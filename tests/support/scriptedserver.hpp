#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/loopback.hpp"

namespace support {

/// `payload` behind its length. Like the server below, it does without the product's framing.
std::string frame(std::string_view payload);

/// The payload of a reply that reports success, with `response` as its result.
std::string success(std::string_view response = "{}");

inline const std::string refusal = R"({"status":{"code":7,"message":"not today"}})";

/// Answers the requests of a connection with the given replies, in turn, and then hangs up.
class ScriptedServer {
 public:
  enum class Delivery {
    FRAMED,    ///< Each reply is a payload.
    TRICKLED,  ///< The same, but its frame goes out one byte at a time.
    RAW        ///< Each reply is sent as it is, so it can be a cut or garbled frame.
  };

  explicit ScriptedServer(std::vector<std::string> replies, Delivery delivery = Delivery::FRAMED);

  platform::SocketAddress address() const { return server.address(); }

  /// The payloads received so far.
  std::vector<std::string> requests() const;

 private:
  bool receiveRequest(const platform::Socket& client);

  mutable std::mutex mutex;
  std::vector<std::string> received;
  LoopbackServer server;
};

}  // namespace support
