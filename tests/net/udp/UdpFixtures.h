#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core_support/ManualSystem.h"
#include "platform/Bytes.h"
#include "support/Hex.h"
#include "support/Wait.h"
#include "zek/net/UdpServer.h"

namespace test {

namespace net = platform::net;

/// A package from a peer that sums to all ones; its checksum field is filled in here.
inline Bytes sealed(Bytes package) {
  std::uint32_t sum = 0;
  package.push_back(0);
  for (std::size_t i = 0; i + 1 < package.size(); i += 2) {
    sum += platform::loadLittle<std::uint16_t>(&package[i]);
  }
  package.pop_back();
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  platform::storeLittle(&package[2], static_cast<std::uint16_t>(~sum & 0xFFFF));
  return package;
}

/// A package of that type around `body`, sealed.
inline Bytes withLength(int type, Bytes body) {
  Bytes package = {0, 0, 0, 0};
  platform::storeLittle(package.data(), static_cast<std::uint16_t>(type << 11 | body.size()));
  package.insert(package.end(), body.begin(), body.end());
  return sealed(package);
}

/// A plain UDP socket on a loopback address, for packages made by hand.
class RawUdp {
 public:
  explicit RawUdp(net::Ipv4Address host = net::kLoopbackAddress) : socket_(net::openUdp()) {
    net::bind(socket_.get(), net::SocketAddress(host, 0));
    net::localAddress(socket_.get(), address_);
  }

  void sendTo(std::uint16_t port, const Bytes& bytes) const {
    net::sendTo(socket_.get(), bytes.data(), static_cast<int>(bytes.size()),
                net::SocketAddress(net::kLoopbackAddress, port));
  }

  /// The next datagram, or nothing when none came in time.
  Bytes receive(int milliseconds = 10'000) const {
    if (net::waitReadable(socket_.get(), milliseconds) <= 0) return {};
    Bytes bytes(2048);
    const int size = net::receiveFrom(socket_.get(), bytes.data(), 2048, nullptr);
    bytes.resize(std::max(size, 0));
    return bytes;
  }

  std::uint16_t port() const { return address_.port(); }
  const net::SocketAddress& address() const { return address_; }

 private:
  net::Startup startup_;
  net::UniqueSocket socket_;
  net::SocketAddress address_;
};

/// A server that takes every connect request with a new `Connection`.
template <class Connection>
class AcceptingServer : public zek::UdpServer {
 public:
  static zek::Handle<AcceptingServer> create() { return new AcceptingServer; }

  std::vector<zek::Handle<Connection>> accepted;

 protected:
  void onAccept() override {
    const zek::Handle<Connection> connection = Connection::createInstance();
    if (accept(connection)) accepted.push_back(connection);
  }
};

/// UDP servers that the test ticks on its own thread. Servers and connections hold each other, so
/// it closes them all in the end.
class UdpServers {
 public:
  UdpServers() = default;
  UdpServers(const UdpServers&) = delete;
  UdpServers& operator=(const UdpServers&) = delete;
  ~UdpServers() {
    for (const auto& connection : connections_) connection->close();
    for (const auto& end : ends_) end();
  }

  template <class Server>
  zek::Handle<Server> add(zek::Handle<Server> server) {
    EXPECT_TRUE(server->listen(0));
    return adopt(server);
  }

  /// Ticks a server that listens already.
  template <class Server>
  zek::Handle<Server> adopt(zek::Handle<Server> server) {
    EXPECT_TRUE(server->start(system_));
    ends_.push_back([server] {
      if constexpr (requires { server->accepted; }) {
        for (const auto& connection : server->accepted) connection->close();
      }
      server->close();
    });
    return server;
  }

  /// A connection to close in the end.
  template <class Connection>
  zek::Handle<Connection> own(zek::Handle<Connection> connection) {
    connections_.emplace_back(connection);
    return connection;
  }

  void tick() { system_->tick(); }

  bool tickUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return test::tickUntil([this] { tick(); }, done, limit);
  }

 private:
  ManualSystem<> system_;
  std::vector<zek::Handle<zek::UdpServer::UdpConnection>> connections_;
  std::vector<std::function<void()>> ends_;
};

}  // namespace test
