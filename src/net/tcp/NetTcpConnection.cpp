#include "zek/net/NetTcpConnection.h"

#include <utility>

#include "../system/ConnectionEvents.h"

namespace zek {

Handle<NetTcpConnection> NetTcpConnection::createInstance() {
  return new NetTcpConnection;
}

const wchar_t* NetTcpConnection::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void NetTcpConnection::exit() {
  close();
}

void NetTcpConnection::onTick(unsigned int elapsedMs) {
  if (isInvalid() || readFailed_ || endAnnounced_) return;

  const ConnectionEvents events(this);
  // A flush in the owner's own tick may have met the end first; that end is announced here too.
  if (isLive()) {
    TcpStream::onTick(elapsedMs);
    reportConnect();
    // Between two packets, a damaged frame looks like silence to the packet reader.
    readFailed_ = !events.receiveWhile([this] { return isConnected(); }) || hasScramblerError();
  }
  endAnnounced_ = !isLive();
  events.raiseEnd(readFailed_);
}

bool NetTcpConnection::attach(unsigned int handle) {
  if (!TcpStream::attach(handle) || !NetConnection::attach(this)) return false;
  readFailed_ = connectReported_ = endAnnounced_ = false;
  reportConnect();
  return true;
}

void NetTcpConnection::close() {
  readFailed_ = connectReported_ = endAnnounced_ = false;
  pollForSending();
  TcpStream::close();
  NetConnection::close();
}

void NetTcpConnection::reportConnect() {
  if (!isConnected() || std::exchange(connectReported_, true)) return;
  ConnectionEvents(this).raiseConnectOk();
}

}  // namespace zek
