#pragma once

#include "libcorvalent/client.hpp"
#include "platform/socket.hpp"
#include "source/configurator.hpp"

namespace quillmote::client {

/// Announces the connection and makes it.
libcorvalent::CorvalentClient connectTo(const platform::SocketAddress& server);

/// Connects to the account's server and authenticates, announcing both.
libcorvalent::CorvalentClient logIn(const configurator::Account& account);

}  // namespace quillmote::client
