#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Wait.h"
#include "zek/net/TcpServer.h"

namespace test {

/// A connection without the scrambler.
class PlainConnection : public zek::TcpConnection {
 public:
  static zek::Handle<PlainConnection> createInstance() { return new PlainConnection; }
};

/// A listening server that takes every admitted peer into a new `Connection`.
template <class Connection>
class CollectingServer : public zek::TcpServer {
 public:
  static zek::Handle<CollectingServer> createInstance() { return new CollectingServer; }

  std::uint16_t port() const {
    zek::SocketAddress address;
    EXPECT_EQ(platform::net::localAddress(getSocket(), address), 0);
    return address.port();
  }

  /// Ticks until the server has this many connections.
  bool waitFor(std::size_t count) {
    return waitUntil([&] {
      onTick(0);
      return connections.size() >= count;
    });
  }

  std::vector<zek::Handle<Connection>> connections;

  /// Is asked for each admitted peer.
  std::function<bool()> wantsPeer = [] { return true; };

 private:
  CollectingServer() { EXPECT_TRUE(listen(0, 100)); }

  void onAccept() override {
    if (!wantsPeer()) return;
    EXPECT_TRUE(accept(connections.emplace_back(Connection::createInstance())));
  }
};

/// Ticks and receives until `size` bytes have come, or until receiving fails.
inline std::string receiveUpTo(zek::TcpConnection& connection, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t filled = 0;
  EXPECT_TRUE(waitUntil([&] {
    connection.onTick(0);
    const int count = connection.receive(&bytes[filled], static_cast<int>(size - filled));
    filled += std::max(count, 0);
    return count < 0 || filled == size;
  }));
  bytes.resize(filled);
  return bytes;
}

}  // namespace test
