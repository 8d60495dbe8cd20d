#pragma once

#include <functional>
#include <thread>

#include "platform/descriptor.hpp"
#include "platform/socket.hpp"

namespace support {

/// Port 0 stands for any free port.
inline const platform::SocketAddress anyLoopbackPort("127.0.0.1", 0);

class Listener {
 public:
  /// Raises platform::SystemError if the address is taken.
  explicit Listener(const platform::SocketAddress& address = anyLoopbackPort);

  platform::SocketAddress address() const;

  /// Waits for a connection. Raises platform::SystemError once `stop` has been called.
  platform::Socket accept() const;
  void stop() const;

 private:
  platform::Descriptor descriptor;
};

/// Runs `serve` for each connection, on a thread of its own, and hangs up when it returns.
/// Destroying the server hangs up on every client and waits for those threads.
class LoopbackServer {
 public:
  using Serve = std::function<void(const platform::Socket&)>;

  explicit LoopbackServer(Serve serve, const platform::SocketAddress& address = anyLoopbackPort);
  ~LoopbackServer() { listener.stop(); }

  platform::SocketAddress address() const { return listener.address(); }

 private:
  void acceptUntilStopped(const Serve& serve) const;

  Listener listener;
  std::jthread acceptor;
};

}  // namespace support
