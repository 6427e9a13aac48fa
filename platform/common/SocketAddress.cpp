#include "platform/SocketAddress.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "NativeSocket.h"

namespace platform::net {

static_assert(sizeof(SocketAddress) == sizeof(sockaddr_in) && kIpv4Family == AF_INET);

std::optional<Ipv4Address> Ipv4Address::parse(const char* text) {
  const std::string_view view = text;
  // `inet_addr` cannot tell the broadcast address from a failure.
  if (view == "255.255.255.255") return kBroadcastAddress;
  if (view.empty()) return std::nullopt;
  const auto address = std::bit_cast<Ipv4Address>(static_cast<std::uint32_t>(inet_addr(text)));
  if (address == kBroadcastAddress) return std::nullopt;
  return address;
}

std::string Ipv4Address::toString() const {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += '.';
    text += std::to_string(byte);
  }
  return text;
}

std::string SocketAddress::toString() const {
  return host_.toString() + ':' + std::to_string(port());
}

std::optional<HostEntry> hostByName(const char* name) {
  HostEntry entry;
  const std::size_t longestName = entry.name.size() - 1;
  if (name && *name) {
    if (std::strlen(name) > longestName) return std::nullopt;
    std::strcpy(entry.name.data(), name);
  } else if (localHostName(entry.name.data(), static_cast<int>(longestName)) != 0) {
    return std::nullopt;
  }

  if (const auto address = Ipv4Address::parse(entry.name.data())) {
    entry.addresses[entry.addressCount++] = *address;
    return entry;
  }

  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(entry.name.data(), nullptr, &hints, &found) != 0) return std::nullopt;
  for (const addrinfo* item = found; item && entry.addressCount < std::ssize(entry.addresses);
       item = item->ai_next) {
    entry.addresses[entry.addressCount++] = std::bit_cast<SocketAddress>(*item->ai_addr).host();
  }
  freeaddrinfo(found);
  return entry;
}

std::optional<HostEntry> hostByAddress(Ipv4Address address) {
  HostEntry entry;
  const auto native = std::bit_cast<sockaddr>(SocketAddress(address, 0));
  if (getnameinfo(&native, sizeof native, entry.name.data(), sizeof entry.name, nullptr, 0,
                  NI_NAMEREQD) != 0) {
    return std::nullopt;
  }
  entry.addresses[entry.addressCount++] = address;
  return entry;
}

std::optional<Ipv4Address> resolve(const char* name) {
  const std::optional<HostEntry> entry = hostByName(name);
  if (!entry) return std::nullopt;
  return entry->addresses.front();
}

int localHostName(char* buffer, int size) {
  return ::gethostname(buffer, size);
}

}  // namespace platform::net
