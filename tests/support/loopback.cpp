/*
 * Accepts IPv4 connections and serves each on its own thread. The acceptor thread blocks in
 * `accept` until `stop` shuts the listening socket down; the error this raises ends the loop.
 * Leaving the function then destroys the connection threads, which requests their stop, shuts
 * their sockets down and joins them. The listener is declared before the acceptor, so it exists
 * before that thread starts and is closed only after it has been joined.
 */
#include "tests/support/loopback.hpp"

#include <netinet/tcp.h>
#include <sys/socket.h>

#include <stop_token>
#include <utility>
#include <vector>

#include "platform/error.hpp"

namespace support {

Listener::Listener(const platform::SocketAddress& address)
    : descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const int on = 1;
  ::setsockopt(descriptor.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Connections inherit this, so that a reply sent in pieces travels in pieces.
  ::setsockopt(descriptor.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

  const std::string name = address.toString();
  const sockaddr_in& native = address.native();
  if (::bind(descriptor.get(), reinterpret_cast<const sockaddr*>(&native), sizeof native) != 0 ||
      ::listen(descriptor.get(), SOMAXCONN) != 0)
    platform::throwErrno("listen on", name);
}

platform::SocketAddress Listener::address() const {
  // Asks the kernel, because after a bind to port 0 only the socket knows the port it was given.
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  ::getsockname(descriptor.get(), reinterpret_cast<sockaddr*>(&bound), &size);
  return platform::SocketAddress(bound);
}

platform::Socket Listener::accept() const {
  sockaddr_in peer{};
  socklen_t size = sizeof peer;
  platform::Descriptor connection(
      ::accept4(descriptor.get(), reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC));
  if (!connection) platform::throwErrno("accept", "a connection");
  return {std::move(connection), platform::SocketAddress(peer)};
}

void Listener::stop() const {
  ::shutdown(descriptor.get(), SHUT_RDWR);
}

LoopbackServer::LoopbackServer(Serve serve, const platform::SocketAddress& address)
    : listener(address),
      acceptor([this, serve = std::move(serve)] { acceptUntilStopped(serve); }) {}

void LoopbackServer::acceptUntilStopped(const Serve& serve) const {
  std::vector<std::jthread> connections;
  try {
    while (true) {
      connections.emplace_back([&serve, socket = listener.accept()](const std::stop_token& stop) {
        // If the stop was requested before this line, the callback runs at once, so a late thread
        // cannot miss it.
        const std::stop_callback hangUp(stop, [&] { ::shutdown(socket.native(), SHUT_RDWR); });
        serve(socket);
      });
    }
  } catch (const platform::SystemError&) {
    // Stopped.
  }
}

}  // namespace support
