#include "platform/Socket.h"

#include "NativeSocket.h"

// It needs the socket types declared first.
#include <mstcpip.h>

namespace platform::net {
namespace {

Handle keepFromChildren(SOCKET socket) {
  if (socket != INVALID_SOCKET) {
    SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
  }
  return static_cast<Handle>(socket);
}

}  // namespace

int lastError() {
  return WSAGetLastError();
}

void setLastError(Error error) {
  WSASetLastError(error);
}

Startup::Startup() {
  WSADATA data;
  error_ = WSAStartup(MAKEWORD(2, 2), &data);
}

Startup::~Startup() {
  if (error_ == 0) WSACleanup();
}

Handle open(int family, int type, int protocol) {
  return keepFromChildren(::socket(family, type, protocol));
}

Handle accept(Handle listener, SocketAddress* peer) {
  int size = sizeof *peer;
  return keepFromChildren(
      ::accept(toNative(listener), reinterpret_cast<sockaddr*>(peer), peer ? &size : nullptr));
}

int bind(Handle socket, const SocketAddress& address) {
  return ::bind(toNative(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int listen(Handle socket, int backlog) {
  return ::listen(toNative(socket), backlog);
}

int connect(Handle socket, const SocketAddress& address) {
  return ::connect(toNative(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

int close(Handle socket) {
  return ::closesocket(toNative(socket));
}

int send(Handle socket, const void* data, int size, int flags) {
  return ::send(toNative(socket), static_cast<const char*>(data), size, flags);
}

int receive(Handle socket, void* buffer, int size, int flags) {
  return ::recv(toNative(socket), static_cast<char*>(buffer), size, flags);
}

int sendTo(Handle socket, const void* data, int size, const SocketAddress& to, int flags) {
  return ::sendto(toNative(socket), static_cast<const char*>(data), size, flags,
                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

int receiveFrom(Handle socket, void* buffer, int size, SocketAddress* from, int flags) {
  int fromSize = sizeof *from;
  return ::recvfrom(toNative(socket), static_cast<char*>(buffer), size, flags,
                    reinterpret_cast<sockaddr*>(from), from ? &fromSize : nullptr);
}

int setBlocking(Handle socket, bool blocking) {
  unsigned long nonBlocking = !blocking;
  return control(socket, FIONBIO, &nonBlocking);
}

int setKeepAliveTimes(Handle socket, int idleSeconds, int intervalSeconds) {
  tcp_keepalive wanted{1, idleSeconds * 1000ul, intervalSeconds * 1000ul};
  tcp_keepalive answer{};
  DWORD answerSize = 0;
  return WSAIoctl(toNative(socket), SIO_KEEPALIVE_VALS, &wanted, sizeof wanted, &answer,
                  sizeof answer, &answerSize, nullptr, nullptr);
}

int getNativeOption(Handle socket, int level, int option, void* value, int* size) {
  return ::getsockopt(toNative(socket), level, option, static_cast<char*>(value), size);
}

int control(Handle socket, long command, unsigned long* argument) {
  return ::ioctlsocket(toNative(socket), command, argument);
}

}  // namespace platform::net
