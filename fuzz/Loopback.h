#pragma once

#include <cstdlib>
#include <random>

#include "Bytes.h"
#include "platform/Socket.h"

namespace fuzz {

namespace net = platform::net;

/// The peer's end on loopback: a listener, and the connection that it took last.
class Listener {
 public:
  /// On a loopback address of its own when the port is fixed, so that runs side by side agree.
  explicit Listener(std::uint16_t port = 0) {
    net::Ipv4Address host{127, 0, 0, 1};
    if (port != 0) {
      std::random_device random;
      host = {127, static_cast<std::uint8_t>(1 + random() % 254),
              static_cast<std::uint8_t>(1 + random() % 254), 1};
    }
    if (net::bind(listener_.get(), {host, port}) != 0 || net::listen(listener_.get(), 4) != 0) {
      std::abort();
    }
    net::localAddress(listener_.get(), address_);
  }

  const net::SocketAddress& address() const { return address_; }

  /// Takes the next call; aborts when none comes.
  void answer() {
    constexpr int kCallMilliseconds = 10'000;
    if (net::waitReadable(listener_.get(), kCallMilliseconds) != 1) std::abort();
    link_.reset(net::accept(listener_.get()));
  }

  /// Whether the caller has sent something since the last call, which takes it.
  bool heard() {
    if (net::waitReadable(link_.get(), 0) != 1) return false;
    std::uint8_t buffer[1024];
    return net::receive(link_.get(), buffer, sizeof buffer) > 0;
  }

  void say(Bytes bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const int count = net::send(link_.get(), &bytes[sent], static_cast<int>(bytes.size() - sent));
      if (count <= 0) return;
      sent += count;
    }
  }

  /// Hangs up without a reset: what was sent still arrives.
  void hangUp() {
    constexpr int kSendDirection = 1;
    net::shutdown(link_.get(), kSendDirection);
  }

  void sayAndHangUp(Bytes bytes) {
    say(bytes);
    hangUp();
  }

  void drop() { link_.reset(); }

 private:
  net::Startup startup_;
  net::UniqueSocket listener_{net::openTcp()};
  net::UniqueSocket link_;
  net::SocketAddress address_;
};

}  // namespace fuzz
