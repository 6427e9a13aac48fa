#include "zek/net/TcpConnection.h"

#include <utility>

#include "zek/core/Log.h"
#include "zek/core/StringHelper.h"
#include "zek/net/TcpEpoll.h"

namespace zek {

namespace net = platform::net;

namespace {

constexpr unsigned int kConnectTimeoutMs = 5000;

void split(const SocketAddress& address, WideString& host, unsigned short& port) {
  host = StringHelper::utf8ToWide(address.host().toString().c_str());
  port = address.port();
}

}  // namespace

bool TcpConnection::start(System* system) {
  if (system) runThreadId_ = system->getRunThreadId();
  return Task::start(system);
}

void TcpConnection::onTick(unsigned int elapsedMs) {
  if (connectionState_ != Connecting || finishConnecting()) return;
  if (connectElapsed_ < kConnectTimeoutMs) {
    connectElapsed_ += elapsedMs;
  } else {
    setConnectionState(ConnectTimeout);
  }
}

bool TcpConnection::attach(unsigned int handle) {
  if (!Socket::attach(handle)) return false;
  connectionState_ = Connecting;
  connectElapsed_ = 0;
  peer_.reset();
  finishConnecting();
  return true;
}

unsigned int TcpConnection::detach() {
  if (poller_) {
    poller_->recheck(*this, true);
    poller_->wake(*this);
  }
  connectionState_ = Idle;
  sendMayBlock_ = receiveMayBlock_ = true;
  return Socket::detach();
}

void TcpConnection::close() {
  closeHandle(detach());
}

bool TcpConnection::connect(const wchar_t* host, unsigned short port, bool blockingConnect) {
  net::UniqueSocket socket = openConnection(host, port, blockingConnect);
  if (socket && !isInvalid()) close();
  return handOver(std::move(socket), *this);
}

int TcpConnection::receive(void* buffer, int size) {
  if (isInvalid()) return -1;
  if (size == 0 || connectionState_ == Connecting) return 0;
  if (connectionState_ != Connected) return -1;
  // Without a poller the socket is asked straight away: asking first whether it is readable costs
  // a call of its own, and the socket never blocks.
  if (receiveMayBlock_ && poller_) return 0;

  const int count = net::receive(getSocket(), buffer, size);
  // A short read has taken every byte, but an end that came behind them shows only to the next
  // read, and a poller that told of both at once does not tell again: with one, only a read that
  // finds nothing may wait for it.
  receiveMayBlock_ = poller_ ? count < 0 : count < size;
  if (receiveMayBlock_ && poller_) poller_->wanted(*this, net::kReadable);
  if (count > 0) return count;
  if (count < 0) return transferFailed(L"recv");
  setConnectionState(PeerClosed);
  return -1;
}

int TcpConnection::send(const void* data, int length) {
  if (isInvalid()) return -1;
  if (connectionState_ == Connecting) return 0;
  if (connectionState_ != Connected) return -1;
  if (sendMayBlock_ && (poller_ || !isWriteable())) return 0;

  const int count = net::send(getSocket(), data, length);
  if (count < 0 && holdSendFailures_) {
    const int error = net::lastError();
    if (error != net::kWouldBlock && error != net::kNoBuffers) return 0;
  }
  sendMayBlock_ = count < length;
  if (sendMayBlock_ && poller_) poller_->wanted(*this, net::kWriteable);
  if (count >= 0) return count;
  if (net::lastError() != net::kHostUnreachable) return transferFailed(L"send");
  Log::warning(
      L"Call Socket::send error! The remote host cannot be reached from this host at this time. "
      L"(%s)",
      getPeerName().getBuffer());
  return -1;
}

void TcpConnection::setConnectionState(ConnectionState state) {
  connectionState_ = state;
  if (!poller_ || state == Connecting || state == Connected) return;
  poller_->recheck(*this, false);
  poller_->wake(*this);
}

void TcpConnection::wakePoller() {
  if (poller_) poller_->wake(*this);
}

WideString TcpConnection::getPeerName() const {
  SocketAddress address;
  getPeerName(address);
  return StringHelper::utf8ToWide(address.toString().c_str());
}

void TcpConnection::getPeerName(WideString& host, unsigned short& port) const {
  SocketAddress address;
  getPeerName(address);
  split(address, host, port);
}

void TcpConnection::getSockName(WideString& host, unsigned short& port) const {
  SocketAddress address;
  getSockName(address);
  split(address, host, port);
}

bool TcpConnection::getPeerName(SocketAddress& address) const {
  if (isInvalid()) return false;
  if (!peer_) return net::peerAddress(getSocket(), address) == 0;
  address = *peer_;
  return true;
}

bool TcpConnection::getSockName(SocketAddress& address) const {
  return !isInvalid() && net::localAddress(getSocket(), address) == 0;
}

bool TcpConnection::finishConnecting() {
  if (!isWriteable()) return false;
  connectionState_ = Connected;
  if (SocketAddress peer; getPeerName(peer)) peer_ = peer;
  keepAlive();
  return true;
}

int TcpConnection::transferFailed(const wchar_t* call) {
  const int error = net::lastError();
  if (error == net::kWouldBlock || error == net::kNoBuffers) return 0;

  setConnectionState(Aborted);
  const WideString peer = getPeerName();
  if (error == net::kConnectionAborted) {
    Log::error(
        L"Call Socket::%s error! An established connection was aborted by the software in your "
        L"host machine. (%s)",
        call, peer.getBuffer());
  } else if (error == net::kConnectionReset) {
    Log::error(
        L"Call Socket::%s error! An existing connection was forcibly closed by the remote host. "
        L"(%s)",
        call, peer.getBuffer());
  } else {
    Log::error(L"Call Socket::%s error(%d)! %s (%s)", call, error,
               getErrorString(error).getBuffer(), peer.getBuffer());
  }
  return -1;
}

}  // namespace zek
