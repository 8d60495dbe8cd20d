#include "platform/socket.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/error.hpp"

namespace platform {
namespace {

Descriptor connectTo(const SocketAddress& peer) {
  const std::string name = peer.toString();
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
  // In the place of a closed standard stream, the socket would carry our output to the peer.
  if (socket && socket.get() <= STDERR_FILENO)
    socket = Descriptor(::fcntl(socket.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  if (!socket) throwErrno("create a socket for", name);

  const sockaddr_in& address = peer.native();
  if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throwErrno("connect to", name);
  return socket;
}

iovec pieceOf(std::string_view bytes) {
  return {const_cast<char*>(bytes.data()), bytes.size()};
}

}  // namespace

SocketAddress::SocketAddress(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.find('\0') != std::string::npos ||
      ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
    throw Error("'" + host + "' is not a numeric IPv4 address");
  std::memcpy(&address, found->ai_addr, sizeof address);
  ::freeaddrinfo(found);
  address.sin_port = htons(port);
}

std::string SocketAddress::toString() const {
  std::array<char, INET_ADDRSTRLEN> host{};
  ::inet_ntop(AF_INET, &address.sin_addr, host.data(), host.size());
  return std::string(host.data()) + ':' + std::to_string(ntohs(address.sin_port));
}

Socket::Socket(const SocketAddress& peer) : Socket(connectTo(peer), peer) {}

Socket::Socket(Descriptor descriptor, const SocketAddress& peer)
    : descriptor(std::move(descriptor)), peerAddress(peer) {}

bool Socket::send(std::string_view head, std::string_view body) const {
  // Even a blocking send is cut short when the process is suspended and resumed.
  while (!head.empty() || !body.empty()) {
    std::array pieces{pieceOf(head), pieceOf(body)};
    msghdr message{};
    message.msg_iov = pieces.data();
    message.msg_iovlen = pieces.size();
    const ssize_t result = ::sendmsg(native(), &message, MSG_NOSIGNAL);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;

    const auto sent = static_cast<std::size_t>(result);
    const std::size_t ofHead = std::min(sent, head.size());
    head.remove_prefix(ofHead);
    body.remove_prefix(sent - ofHead);
  }
  return true;
}

std::size_t Socket::receive(std::span<char> buffer) const {
  const ssize_t result = ::recv(native(), buffer.data(), buffer.size(), 0);
  return result > 0 ? static_cast<std::size_t>(result) : 0;
}

}  // namespace platform
