#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace platform::net {

/// An IPv4 address, first byte first, laid out like the system's `in_addr`.
struct Ipv4Address {
  std::array<std::uint8_t, 4> bytes{};

  /// Reads dotted text in every form that `inet_addr` accepts.
  static std::optional<Ipv4Address> parse(const char* text);

  /// As "10.0.0.7".
  std::string toString() const;

  friend constexpr Ipv4Address operator&(Ipv4Address address, Ipv4Address mask) {
    for (std::size_t i = 0; i < address.bytes.size(); ++i) address.bytes[i] &= mask.bytes[i];
    return address;
  }
  friend auto operator<=>(const Ipv4Address&, const Ipv4Address&) = default;
};

inline constexpr Ipv4Address kAnyAddress{0, 0, 0, 0};
inline constexpr Ipv4Address kLoopbackAddress{127, 0, 0, 1};
inline constexpr Ipv4Address kBroadcastAddress{255, 255, 255, 255};

inline constexpr int kIpv4Family = 2;

/// An IPv4 address and a port, laid out like the system's `sockaddr_in`. A new one is 0.0.0.0:0.
class alignas(4) SocketAddress {
 public:
  constexpr SocketAddress() = default;
  constexpr SocketAddress(Ipv4Address host, std::uint16_t port) : host_(host) {
    storeBig(port_.data(), port);
  }

  constexpr Ipv4Address host() const { return host_; }
  constexpr std::uint16_t port() const { return loadBig<std::uint16_t>(port_.data()); }

  /// As "10.0.0.7:3500".
  std::string toString() const;

  friend bool operator==(const SocketAddress& a, const SocketAddress& b) {
    return a.host_ == b.host_ && a.port_ == b.port_;
  }

 private:
  // The system reads these two, and they keep the layout of its own form.
  [[maybe_unused]] std::uint16_t family_ = kIpv4Family;
  std::array<std::uint8_t, 2> port_{};
  Ipv4Address host_;
  [[maybe_unused]] std::array<std::uint8_t, 8> padding_{};
};

/// What the resolver knows of a host. It has at least one address.
struct HostEntry {
  std::array<char, 256> name{};
  std::array<Ipv4Address, 16> addresses{};
  int addressCount = 0;
};

// The resolver blocks, and may be called from any thread.

/// Looks up a host name or dotted address; the empty name is this machine.
std::optional<HostEntry> hostByName(const char* name);
std::optional<HostEntry> hostByAddress(Ipv4Address address);

/// The first address of a host name or dotted address.
std::optional<Ipv4Address> resolve(const char* name);

/// Stores this machine's name; 0, or -1 on failure.
int localHostName(char* buffer, int size);

}  // namespace platform::net
