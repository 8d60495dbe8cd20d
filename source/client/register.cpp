#include "source/client/register.hpp"

#include "diagnostics/diagnostics.hpp"
#include "libcorvalent/exceptions.hpp"
#include "source/client/connect.hpp"

namespace quillmote::client {

using enum diagnostics::DebugType;

bool registerUser(const platform::SocketAddress& server, std::string_view username,
                  std::string_view password) {
  libcorvalent::CorvalentClient client = connectTo(server);
  taggedPrintln("Registering with server...", INFO);
  try {
    client.registerUser(username, password);
    taggedPrintln("Registration succeeded", INFO);
    return true;
  } catch (const libcorvalent::CorvalentException&) {
    taggedPrintln("Registration failed", ERROR);
    return false;
  }
}

}  // namespace quillmote::client
