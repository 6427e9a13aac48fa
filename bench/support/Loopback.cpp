#include "support/Loopback.h"

#include <cstdio>
#include <cstdlib>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace bench {

namespace net = platform::net;

namespace {

[[noreturn]] void noSocket(const char* what) {
  std::fprintf(stderr,
               "%s failed with error %d; the rows with thousands of clients need over "
               "10,000 open files\n",
               what, net::lastError());
  std::abort();
}

}  // namespace

SocketPair connectedPair() {
  const net::UniqueSocket listener(net::openTcp());
  if (!listener) noSocket("Opening a listener");
  net::SocketAddress address(net::kLoopbackAddress, 0);
  net::bind(listener.get(), address);
  net::listen(listener.get(), 1);
  net::localAddress(listener.get(), address);

  net::UniqueSocket client = connectTo(address);
  net::UniqueSocket server = acceptFrom(listener.get());
  net::setBlocking(client.get(), false);
  net::setBlocking(server.get(), false);
  return {std::move(client), std::move(server)};
}

net::UniqueSocket connectTo(const net::SocketAddress& address) {
  net::UniqueSocket client(net::openTcp());
  if (!client) noSocket("Opening a client");
  if (net::connect(client.get(), address) != 0) noSocket("Connecting a client");
  return client;
}

net::UniqueSocket acceptFrom(net::Handle listener) {
  net::UniqueSocket server(net::accept(listener));
  if (!server) noSocket("Accepting a client");
  return server;
}

void allowEveryDescriptor() {
#ifdef __linux__
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
#endif
}

}  // namespace bench
