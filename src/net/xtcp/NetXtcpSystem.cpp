#include "zek/net/NetXtcpSystem.h"

#include "../system/ConnectionEvents.h"

namespace zek {

Handle<NetXtcpServer> NetXtcpServer::createInstance() {
  return new NetXtcpServer;
}

void NetXtcpServer::onAccept() {
  raiseAccept<Evt_NetXtcpAccept>(this);
}

Handle<NetXtcpSystem> NetXtcpSystem::createInstance(unsigned short port) {
  return new NetXtcpSystem(port);
}

NetXtcpSystem::NetXtcpSystem(unsigned short port) : NetTransportSystem(port) {}

bool NetXtcpSystem::init() {
  if (!System::init()) return false;
  server_ = NetXtcpServer::createInstance();
  if (!server_->listen(getPort(), kBacklog) || !server_->start(this)) return false;
  server_->getEventDispenser().addEventHandler(this, &NetXtcpSystem::onAccept);
  reportStart(server_->getPort());
  return true;
}

void NetXtcpSystem::exit() {
  closeTransport(server_);
  System::exit();
}

Handle<NetXtcpConnection> NetXtcpSystem::createXtcpConnection() {
  return createConnection();
}

bool NetXtcpSystem::xtcp_start(NetXtcpConnection* connection) {
  return connection && connection->start(this);
}

void NetXtcpSystem::xtcp_stop(NetXtcpConnection* connection) {
  if (connection) endConnection(*connection);
}

bool NetXtcpSystem::startConnecting(NetXtcpConnection& connection, const NetConnect& request) {
  return connection.connect(request.addr.ip.getBuffer(), request.addr.port) &&
         connection.start(this);
}

void NetXtcpSystem::onAccept(const Evt_NetXtcpAccept* event) {
  const Handle<NetXtcpConnection> connection = createConnection();
  if (event->server->accept(connection) && !connection->start(this)) connection->close();
}

Handle<NetXtcpModule> NetXtcpModule::createInstance(unsigned short port) {
  return new NetXtcpModule(port);
}

NetXtcpModule::NetXtcpModule(unsigned short port)
    : NetModule(NetXtcpSystem::createInstance(port)) {}

}  // namespace zek
