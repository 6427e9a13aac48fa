#include "platform/Socket.h"

#include <fcntl.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "NativeSocket.h"

namespace platform::net {
namespace {

struct ErrorNumber {
  int native;
  int winsock;
};

constexpr ErrorNumber kErrorNumbers[] = {
    {EINTR, 10004},
    {EPERM, 10013},
    {EACCES, 10013},
    {EFAULT, kBadPointer},
    {EINVAL, kInvalidArgument},
    {EMFILE, 10024},
    {ENFILE, 10024},
    {EAGAIN, kWouldBlock},
    {EINPROGRESS, kWouldBlock},
    {EALREADY, kAlreadyConnecting},
    {EBADF, kNotASocket},
    {ENOTSOCK, kNotASocket},
    {EDESTADDRREQ, 10039},
    {EMSGSIZE, kMessageTooLong},
    {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044},
    {EOPNOTSUPP, 10045},
    {EAFNOSUPPORT, 10047},
    {EADDRINUSE, kAddressInUse},
    {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},
    {ENETUNREACH, 10051},
    {ENETRESET, 10052},
    {ECONNABORTED, kConnectionAborted},
    {ECONNRESET, kConnectionReset},
    {EPIPE, kConnectionReset},
    {ENOBUFS, kNoBuffers},
    {ENOMEM, kNoBuffers},
    {EISCONN, 10056},
    {ENOTCONN, kNotConnected},
    {ESHUTDOWN, 10058},
    {ETIMEDOUT, 10060},
    {ECONNREFUSED, kConnectionRefused},
    {EHOSTDOWN, 10064},
    {EHOSTUNREACH, kHostUnreachable},
};

int toWinsock(int error) {
  // Every read that finds nothing ends here, so the commonest error skips the search.
  if (error == EAGAIN) return kWouldBlock;
  for (const auto [native, winsock] : kErrorNumbers) {
    if (native == error) return winsock;
  }
  return error;
}

int fail(int error) {
  errno = error;
  return -1;
}

template <class Call>
int uninterrupted(Call call) {
  while (true) {
    const int result = static_cast<int>(call());
    if (result >= 0 || errno != EINTR) return result;
  }
}

/// Windows lets a listener take a port whose last connections still linger; Linux must be asked to.
void allowQuickRebind(Handle socket) {
  int type = 0;
  int size = sizeof type;
  if (getNativeOption(socket, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM)
    return;
  const int on = 1;
  setNativeOption(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

}  // namespace

int lastError() {
  return toWinsock(errno);
}

void setLastError(Error error) {
  // No system error has so high a number, so `lastError` gives it back unchanged.
  errno = error;
}

Startup::Startup() = default;
Startup::~Startup() = default;

Handle open(int family, int type, int protocol) {
  return ::socket(family, type | SOCK_CLOEXEC, protocol);
}

Handle accept(Handle listener, SocketAddress* peer) {
  const bool blocking = (fcntl(toNative(listener), F_GETFL) & O_NONBLOCK) == 0;
  socklen_t size = sizeof *peer;
  return uninterrupted([&] {
    return ::accept4(toNative(listener), reinterpret_cast<sockaddr*>(peer), peer ? &size : nullptr,
                     SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK));
  });
}

int bind(Handle socket, const SocketAddress& address) {
  // Asked this early for port 0, the system might pick a port that another socket has bound.
  if (address.port() != 0) allowQuickRebind(socket);
  return ::bind(toNative(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int listen(Handle socket, int backlog) {
  allowQuickRebind(socket);
  return ::listen(toNative(socket), backlog);
}

int connect(Handle socket, const SocketAddress& address) {
  return uninterrupted([&] {
    return ::connect(toNative(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  });
}

int close(Handle socket) {
  return ::close(toNative(socket));
}

int send(Handle socket, const void* data, int size, int flags) {
  if (size < 0) return fail(EFAULT);
  return uninterrupted([&] { return ::send(toNative(socket), data, size, flags | MSG_NOSIGNAL); });
}

int receive(Handle socket, void* buffer, int size, int flags) {
  if (size < 0) return fail(EFAULT);
  return uninterrupted([&] { return ::recv(toNative(socket), buffer, size, flags); });
}

int sendTo(Handle socket, const void* data, int size, const SocketAddress& to, int flags) {
  if (size < 0) return fail(EFAULT);
  return uninterrupted([&] {
    return ::sendto(toNative(socket), data, size, flags | MSG_NOSIGNAL,
                    reinterpret_cast<const sockaddr*>(&to), sizeof to);
  });
}

int receiveFrom(Handle socket, void* buffer, int size, SocketAddress* from, int flags) {
  if (size < 0) return fail(EFAULT);
  iovec block{buffer, static_cast<std::size_t>(size)};
  msghdr message{};
  message.msg_name = from;
  message.msg_namelen = from ? sizeof *from : 0;
  message.msg_iov = &block;
  message.msg_iovlen = 1;
  const int result = uninterrupted([&] { return ::recvmsg(toNative(socket), &message, flags); });
  return result >= 0 && (message.msg_flags & MSG_TRUNC) ? fail(EMSGSIZE) : result;
}

int setBlocking(Handle socket, bool blocking) {
  unsigned long nonBlocking = !blocking;
  return control(socket, FIONBIO, &nonBlocking);
}

int setKeepAliveTimes(Handle socket, int idleSeconds, int intervalSeconds) {
  if (setOption(socket, Option::kKeepAliveIdleSeconds, idleSeconds) != 0) return -1;
  return setOption(socket, Option::kKeepAliveIntervalSeconds, intervalSeconds);
}

int getNativeOption(Handle socket, int level, int option, void* value, int* size) {
  const int result =
      ::getsockopt(toNative(socket), level, option, value, reinterpret_cast<socklen_t*>(size));
  if (result != 0 || level != SOL_SOCKET || *size != sizeof(int)) return result;

  int number;
  std::memcpy(&number, value, sizeof number);
  if (option == SO_ERROR) number = toWinsock(number);
  // Linux reports twice the size that was set, the other half being its own bookkeeping.
  if (option == SO_SNDBUF || option == SO_RCVBUF) number /= 2;
  std::memcpy(value, &number, sizeof number);
  return 0;
}

int control(Handle socket, long command, unsigned long* argument) {
  int number = static_cast<int>(*argument);
  const int result = ::ioctl(toNative(socket), command, &number);
  if (result == 0) *argument = number;
  return result;
}

}  // namespace platform::net
