#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Socket.h"

namespace test {

/// A TCP port on loopback that the system picked. It refuses connections until `listen`.
class LoopbackPort {
 public:
  /// A free port on 127.0.0.1 unless told otherwise.
  explicit LoopbackPort(platform::net::SocketAddress at = {platform::net::kLoopbackAddress, 0});

  void listen();
  std::uint16_t port() const { return address_.port(); }
  const platform::net::SocketAddress& address() const { return address_; }

  /// Waits for the next connection and gives its blocking socket, or none when nobody came.
  platform::net::UniqueSocket accept();

 private:
  platform::net::Startup startup_;
  platform::net::UniqueSocket socket_;
  platform::net::SocketAddress address_;
};

/// A blocking socket connected to a port on loopback, or none.
platform::net::UniqueSocket connectTo(
    std::uint16_t port, platform::net::Ipv4Address from = platform::net::kLoopbackAddress);

/// Sends on a blocking socket; false when the connection broke.
bool sendAll(const platform::net::UniqueSocket& socket, std::string_view bytes);

/// Waits for `size` bytes; gives fewer when the connection ends first.
std::string receiveUpTo(const platform::net::UniqueSocket& socket, std::size_t size);

/// Makes closing `socket` reset its connection instead of ending it in order.
bool resetOnClose(platform::net::Handle socket);

/// How many files and sockets this process holds open; always 0 on Windows, which does not tell.
std::ptrdiff_t openDescriptorCount();

/// How many bytes the files that this process opened and holds open take; always 0 on Windows.
std::uintmax_t openFileBytes();

}  // namespace test
