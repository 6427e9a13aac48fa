#include "zek/net/NetTcpServer.h"

#include "../system/ConnectionEvents.h"
#include "zek/net/NetEvents.h"

namespace zek {

Handle<NetTcpServer> NetTcpServer::createInstance() {
  return new NetTcpServer;
}

unsigned short NetTcpServer::getPort() const {
  SocketAddress address;
  if (!isInvalid()) platform::net::localAddress(getSocket(), address);
  return address.port();
}

void NetTcpServer::onAccept() {
  raiseAccept<Evt_NetTcpAccept>(this);
}

}  // namespace zek
