#include "zek/net/Socket.h"

#include <utility>

#include "socket/SocketError.h"
#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"

namespace zek {

namespace net = platform::net;

namespace {

struct BufferOption {
  net::Option option;
  const wchar_t* name;
};

constexpr BufferOption kSendBuffer{net::Option::kSendBufferSize, L"SO_SNDBUF"};
constexpr BufferOption kReceiveBuffer{net::Option::kReceiveBufferSize, L"SO_RCVBUF"};

bool setSize(net::Handle handle, BufferOption buffer, int size) {
  if (net::setOption(handle, buffer.option, size) == 0) return true;
  Log::error(L"setsockopt(%d,SOL_SOCKET,%s,%d) failed: %s", handle, buffer.name, size,
             SocketError().text());
  return false;
}

bool getSize(net::Handle handle, BufferOption buffer, int& size) {
  if (net::getOption(handle, buffer.option, size) == 0) return true;
  Log::error(L"getsockopt(%d,SOL_SOCKET,%s) failed: %s", handle, buffer.name, SocketError().text());
  return false;
}

bool startConnecting(net::Handle handle, const SocketAddress& address) {
  if (net::connect(handle, address) == 0) return true;
  const int error = net::lastError();
  return error == net::kWouldBlock || error == net::kAlreadyConnecting;
}

}  // namespace

Socket::~Socket() {
  closeHandle(handle_);
}

const wchar_t* Socket::getClassTimestamp() const {
  return kNetClassTimestamp;
}

WideString Socket::getHostName() {
  char name[512] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return StringHelper::utf8ToWide(name);
}

bool Socket::attach(unsigned int handle) {
  if (handle == kInvalidHandle || !setBlocking(handle, false)) return false;
  handle_ = handle;
  return true;
}

unsigned int Socket::detach() {
  return std::exchange(handle_, kInvalidHandle);
}

void Socket::close() {
  if (!isInvalid()) closeHandle(detach());
}

bool Socket::waitReadable(int milliseconds) const {
  return net::waitReadable(handle_, milliseconds) > 0;
}

bool Socket::waitWriteable(int milliseconds) const {
  return net::waitWriteable(handle_, milliseconds) > 0;
}

bool Socket::setBufferSize(int sendSize, int receiveSize) {
  return setSize(handle_, kSendBuffer, sendSize) && setSize(handle_, kReceiveBuffer, receiveSize);
}

bool Socket::getBufferSize(int& sendSize, int& receiveSize) const {
  return getSize(handle_, kSendBuffer, sendSize) && getSize(handle_, kReceiveBuffer, receiveSize);
}

bool Socket::setKeepAliveValue(int idleSeconds, int intervalSeconds, int /*count*/) {
  if (net::setOption(handle_, net::Option::kKeepAlive, 1) != 0) {
    Log::error(L"setsockopt failed: %s", SocketError().text());
    return false;
  }
  if (net::setKeepAliveTimes(handle_, idleSeconds, intervalSeconds) != 0) {
    Log::error(L"WSAIoctl failed: %s", SocketError().text());
    return false;
  }
  return true;
}

net::UniqueSocket Socket::openConnection(const wchar_t* host, unsigned short port, bool blocking) {
  const auto address = net::resolve(StringHelper::wideToUtf8(host));
  if (!address) {
    Log::error(L"Invalid address! (%s)", host);
    return net::UniqueSocket();
  }

  net::UniqueSocket socket(net::openTcp());
  if (!socket) {
    const SocketError error;
    Log::error(L"Create socket error(%d)! %s", error.code(), error.text());
  } else if (!blocking && net::setBlocking(socket.get(), false) != 0) {
    const SocketError error;
    Log::error(L"Call Socket::ioctlsocket error(%d) %s! (%s:%d)", error.code(), error.text(), host,
               port);
    socket.reset();
  } else if (!startConnecting(socket.get(), {*address, port})) {
    const SocketError error;
    Log::error(L"Call Socket::connect error(%d)! %s (%s:%d)", error.code(), error.text(), host,
               port);
    socket.reset();
  }
  return socket;
}

bool Socket::setBlocking(unsigned int handle, bool blocking) {
  if (net::setBlocking(handle, blocking) == 0) return true;
  const SocketError error;
  Log::error(L"Call Socket::ioctlsocket error(%d) %s!", error.code(), error.text());
  return false;
}

void Socket::closeHandle(unsigned int handle) {
  if (handle == kInvalidHandle || net::close(handle) == 0) return;
  Log::error(L"Call closesocket error: %s", SocketError().text());
}

bool Socket::handOver(net::UniqueSocket socket, Socket& taker) {
  // Released first: `attach` may raise events, whose handlers may close the socket or throw.
  const net::Handle handle = socket.release();
  if (handle == kInvalidHandle) return false;
  if (taker.attach(handle)) return true;
  // An override may refuse after its base has taken the handle.
  if (taker.handle_ == handle) taker.detach();
  net::close(handle);
  return false;
}

}  // namespace zek
