#include "source/client/connect.hpp"

#include "diagnostics/diagnostics.hpp"

namespace quillmote::client {

using enum diagnostics::DebugType;
using libcorvalent::CorvalentClient;

CorvalentClient connectTo(const platform::SocketAddress& server) {
  taggedPrintln("Opening connection to " + server.toString(), INFO);
  return CorvalentClient(server);
}

CorvalentClient logIn(const configurator::Account& account) {
  CorvalentClient client = connectTo(account.getServer());
  taggedPrintln("Authenticating with server...", INFO);
  client.authenticate(account.getUsername(), account.getPassword());
  return client;
}

}  // namespace quillmote::client
