// The static wrappers of `Socket`.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <optional>

#include "zek/net/Socket.h"

namespace zek {

namespace net = platform::net;

namespace {

constexpr int kAddressSize = sizeof(SocketAddress);

/// Whether the caller gave a whole address record; the thread's error is set if not.
bool isWhole(const SocketAddress* address, int length) {
  if (address && length >= kAddressSize) return true;
  net::setLastError(net::kBadPointer);
  return false;
}

/// The same for a record that is to be filled, whose length is then stored.
bool reserve(SocketAddress* address, int* length) {
  if (!isWhole(address, length ? *length : 0)) return false;
  *length = kAddressSize;
  return true;
}

const HostEntry* keepForThread(const std::optional<HostEntry>& found) {
  thread_local HostEntry entry;
  if (!found) {
    net::setLastError(net::kHostNotFound);
    return nullptr;
  }
  entry = *found;
  return &entry;
}

int toMilliseconds(const Socket::Timeout* timeout) {
  if (!timeout) return net::kForever;
  const long long milliseconds = timeout->seconds * 1000LL + (timeout->microseconds + 999LL) / 1000;
  return static_cast<int>(std::clamp<long long>(milliseconds, 0, INT_MAX));
}

}  // namespace

unsigned int Socket::socket(int family, int type, int protocol) {
  return net::open(family, type, protocol);
}

unsigned int Socket::accept(unsigned int handle, SocketAddress* address, int* length) {
  return !address || reserve(address, length) ? net::accept(handle, address) : kInvalidHandle;
}

int Socket::bind(unsigned int handle, const SocketAddress* address, int length) {
  return isWhole(address, length) ? net::bind(handle, *address) : -1;
}

int Socket::connect(unsigned int handle, const SocketAddress* address, int length) {
  return isWhole(address, length) ? net::connect(handle, *address) : -1;
}

int Socket::getsockname(unsigned int handle, SocketAddress* address, int* length) {
  return reserve(address, length) ? net::localAddress(handle, *address) : -1;
}

int Socket::getpeername(unsigned int handle, SocketAddress* address, int* length) {
  return reserve(address, length) ? net::peerAddress(handle, *address) : -1;
}

int Socket::getsockopt(unsigned int handle, int level, int option, char* value, int* length) {
  return net::getNativeOption(handle, level, option, value, length);
}

int Socket::setsockopt(unsigned int handle, int level, int option, const char* value, int length) {
  return net::setNativeOption(handle, level, option, value, length);
}

int Socket::ioctlsocket(unsigned int handle, long command, unsigned long* argument) {
  return net::control(handle, command, argument);
}

int Socket::listen(unsigned int handle, int backlog) {
  return net::listen(handle, backlog);
}

int Socket::recv(unsigned int handle, char* buffer, int length, int flags) {
  return net::receive(handle, buffer, length, flags);
}

int Socket::recvfrom(unsigned int handle, char* buffer, int length, int flags, SocketAddress* from,
                     int* fromLength) {
  if (from && !reserve(from, fromLength)) return -1;
  return net::receiveFrom(handle, buffer, length, from, flags);
}

int Socket::send(unsigned int handle, const char* data, int length, int flags) {
  return net::send(handle, data, length, flags);
}

int Socket::sendto(unsigned int handle, const char* data, int length, int flags,
                   const SocketAddress* to, int toLength) {
  if (!to) return net::send(handle, data, length, flags);
  return isWhole(to, toLength) ? net::sendTo(handle, data, length, *to, flags) : -1;
}

int Socket::select(int /*count*/, SocketSet* read, SocketSet* write, SocketSet* except,
                   const Timeout* timeout) {
  return net::select(read, write, except, toMilliseconds(timeout));
}

int Socket::shutdown(unsigned int handle, int how) {
  return net::shutdown(handle, how);
}

int Socket::closesocket(unsigned int handle) {
  return net::close(handle);
}

int Socket::gethostname(char* buffer, int length) {
  return net::localHostName(buffer, length);
}

unsigned long Socket::inet_addr(const char* text) {
  const auto address = Ipv4Address::parse(text ? text : "");
  return std::bit_cast<std::uint32_t>(address.value_or(net::kBroadcastAddress));
}

int Socket::geterrno() {
  return net::lastError();
}

const HostEntry* Socket::gethostbyname(const char* name) {
  return keepForThread(net::hostByName(name));
}

const HostEntry* Socket::gethostbyaddr(const char* address, int length, int type) {
  Ipv4Address host;
  if (!address || length != sizeof host || type != net::kIpv4Family) return keepForThread({});
  std::memcpy(host.bytes.data(), address, sizeof host);
  return keepForThread(net::hostByAddress(host));
}

const char* Socket::inet_ntoa(Ipv4Address address) {
  thread_local char text[sizeof "255.255.255.255"];
  return std::strcpy(text, address.toString().c_str());
}

}  // namespace zek
