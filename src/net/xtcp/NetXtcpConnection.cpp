#include "zek/net/NetXtcpConnection.h"

#include <utility>

#include "../system/ConnectionEvents.h"

namespace zek {

Handle<NetXtcpConnection> NetXtcpConnection::createInstance() {
  return new NetXtcpConnection;
}

const wchar_t* NetXtcpConnection::getClassTimestamp() const {
  return kNetClassTimestamp;
}

void NetXtcpConnection::exit() {
  close();
}

void NetXtcpConnection::onTick(unsigned int elapsedMs) {
  if (isInvalid() || readFailed_) return;
  const ConnectionEvents events(this);
  XtcpConnection::onTick(elapsedMs);

  // A session may have come up, brought messages and been closed, all since the last tick.
  if (mayReceive() && !std::exchange(connectReported_, true)) events.raiseConnectOk();
  readFailed_ = !events.receiveWhile([this] { return mayReceive(); });
  if (readFailed_ || !mayReceive()) events.raiseEnd(readFailed_);
}

bool NetXtcpConnection::attach(NetTcpConnection* tcp) {
  return XtcpConnection::attach(tcp) && NetConnection::attach(this);
}

void NetXtcpConnection::close() {
  // The packet reader and writer hold this very session, and may be all that still holds it.
  const Handle<NetXtcpConnection> self(this);
  readFailed_ = connectReported_ = false;
  NetConnection::close();
  XtcpConnection::close();
}

}  // namespace zek
