#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/descriptor.hpp"

namespace platform {

/// An IPv4 address and a port.
class SocketAddress {
 public:
  /// `host` must be numeric, or Error is raised: no name is ever looked up.
  SocketAddress(const std::string& host, std::uint16_t port);
  explicit SocketAddress(const sockaddr_in& address) : address(address) {}

  const sockaddr_in& native() const { return address; }

  /// As in "192.0.2.1:80".
  std::string toString() const;

 private:
  sockaddr_in address{};
};

/// A connected TCP socket. Every call blocks, with no time-out.
class Socket {
 public:
  /// Connects, or raises SystemError.
  explicit Socket(const SocketAddress& peer);
  /// Adopts a connection that is already made.
  Socket(Descriptor descriptor, const SocketAddress& peer);

  /// Sends all of `head`, then all of `body`, without copying them together. A peer that has gone
  /// gives false, not SIGPIPE.
  bool send(std::string_view head, std::string_view body = {}) const;

  /// Waits for bytes and says how many it took: 0 once the connection is closed or has failed.
  std::size_t receive(std::span<char> buffer) const;

  const SocketAddress& peer() const { return peerAddress; }
  int native() const { return descriptor.get(); }

 private:
  Descriptor descriptor;
  SocketAddress peerAddress;
};

}  // namespace platform
