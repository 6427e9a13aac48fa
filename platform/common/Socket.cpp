#include "platform/Socket.h"

#include <utility>

#include "NativeSocket.h"

namespace platform::net {
namespace {

struct NativeOption {
  int level;
  int name;
};

constexpr NativeOption nativeOption(Option option) {
  switch (option) {
    case Option::kBroadcast:
      return {SOL_SOCKET, SO_BROADCAST};
    case Option::kKeepAlive:
      return {SOL_SOCKET, SO_KEEPALIVE};
    case Option::kKeepAliveIdleSeconds:
      return {IPPROTO_TCP, TCP_KEEPIDLE};
    case Option::kKeepAliveIntervalSeconds:
      return {IPPROTO_TCP, TCP_KEEPINTVL};
    case Option::kNoDelay:
      return {IPPROTO_TCP, TCP_NODELAY};
    case Option::kPendingError:
      return {SOL_SOCKET, SO_ERROR};
    case Option::kReceiveBufferSize:
      return {SOL_SOCKET, SO_RCVBUF};
    case Option::kSendBufferSize:
      return {SOL_SOCKET, SO_SNDBUF};
  }
  return {-1, -1};
}

}  // namespace

Handle openTcp() {
  return open(AF_INET, SOCK_STREAM, IPPROTO_TCP);
}

Handle openUdp() {
  return open(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
}

int shutdown(Handle socket, int direction) {
  return ::shutdown(toNative(socket), direction);
}

int localAddress(Handle socket, SocketAddress& address) {
  socklen_t size = sizeof address;
  return ::getsockname(toNative(socket), reinterpret_cast<sockaddr*>(&address), &size);
}

int peerAddress(Handle socket, SocketAddress& address) {
  socklen_t size = sizeof address;
  return ::getpeername(toNative(socket), reinterpret_cast<sockaddr*>(&address), &size);
}

int setOption(Handle socket, Option option, int value) {
  const auto [level, name] = nativeOption(option);
  return setNativeOption(socket, level, name, &value, sizeof value);
}

int getOption(Handle socket, Option option, int& value) {
  const auto [level, name] = nativeOption(option);
  // Windows stores some flags in a single byte.
  int stored = 0;
  int size = sizeof stored;
  const int result = getNativeOption(socket, level, name, &stored, &size);
  if (result == 0) value = stored;
  return result;
}

int setNativeOption(Handle socket, int level, int option, const void* value, int size) {
  return ::setsockopt(toNative(socket), level, option, static_cast<const char*>(value), size);
}

UniqueSocket& UniqueSocket::operator=(UniqueSocket&& other) noexcept {
  reset(other.release());
  return *this;
}

Handle UniqueSocket::release() {
  return std::exchange(handle_, kInvalidHandle);
}

void UniqueSocket::reset(Handle handle) {
  if (*this) close(handle_);
  handle_ = handle;
}

}  // namespace platform::net
