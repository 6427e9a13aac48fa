#include "support/Loopback.h"

namespace bench {

namespace net = platform::net;

SocketPair connectedPair() {
  const net::UniqueSocket listener(net::openTcp());
  net::SocketAddress address(net::kLoopbackAddress, 0);
  net::bind(listener.get(), address);
  net::listen(listener.get(), 1);
  net::localAddress(listener.get(), address);

  net::UniqueSocket client(net::openTcp());
  net::connect(client.get(), address);
  net::UniqueSocket server(net::accept(listener.get()));
  net::setBlocking(client.get(), false);
  net::setBlocking(server.get(), false);
  return {std::move(client), std::move(server)};
}

}  // namespace bench
