#include "zek/net/NetUdpConnection.h"

#include "../system/ConnectionEvents.h"

namespace zek {

Handle<NetUdpConnection> NetUdpConnection::createInstance() {
  return new NetUdpConnection;
}

const wchar_t* NetUdpConnection::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void NetUdpConnection::onTick(unsigned int elapsedMs) {
  if (isInvalid() || readFailed_) return;
  const ConnectionEvents events(this);
  UdpSecureConnection::onTick(elapsedMs);

  // What arrived together with the peer's close is still to be read.
  const auto mayRead = [this] {
    return getConnectionState() == Connected || getConnectionState() == Closed;
  };
  // Between two packets, a damaged frame looks like silence to the packet reader.
  readFailed_ = !events.receiveWhile(mayRead) || hasScramblerError();
  // UdpStream's own answer is "no end"; the layers below it tell what is still to be read.
  const bool drained =
      UdpReliableConnection::available() == 0 &&  // NOLINT(bugprone-parent-virtual-call)
      UdpSecureConnection::available() <= 0;      // NOLINT(bugprone-parent-virtual-call)
  if (getConnectionState() == Closed && !readFailed_ && !drained) return;
  events.raiseEnd(readFailed_);
}

void NetUdpConnection::onSend() {
  NetConnection::attach(this);
  readFailed_ = false;
  ConnectionEvents(this).raiseConnectOk();
}

void NetUdpConnection::close() {
  readFailed_ = false;
  NetConnection::close();
  UdpSecureConnection::close();
}

Uuid NetUdpConnection::getPeerSocketId() const {
  return UdpConnection::getPeerSocketId();
}

}  // namespace zek
