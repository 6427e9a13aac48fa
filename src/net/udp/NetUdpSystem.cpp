#include "zek/net/NetUdpSystem.h"

#include "../system/ConnectionEvents.h"

namespace zek {

Handle<NetUdpServer> NetUdpServer::createInstance() {
  return new NetUdpServer;
}

void NetUdpServer::onAccept() {
  raiseAccept<Evt_NetUdpAccept>(this);
}

Handle<NetUdpSystem> NetUdpSystem::createInstance(short port) {
  return new NetUdpSystem(port);
}

NetUdpSystem::NetUdpSystem(short port) : NetTransportSystem(static_cast<unsigned short>(port)) {}

bool NetUdpSystem::init() {
  if (!System::init()) return false;
  server_ = NetUdpServer::createInstance();
  if (!server_->listen(getPort()) || !server_->start(this)) return false;
  server_->getEventDispenser().addEventHandler(this, &NetUdpSystem::onAccept);
  reportStart(server_->getPort(), server_->getSocketId());
  return true;
}

void NetUdpSystem::exit() {
  closeTransport(server_);
  System::exit();
}

bool NetUdpSystem::startConnecting(NetUdpConnection& connection, const NetConnect& request) {
  return connection.connect(server_, request.addr.ip.getBuffer(), request.addr.port,
                            request.peerSocketId);
}

void NetUdpSystem::onAccept(const Evt_NetUdpAccept* event) {
  const Handle<NetUdpConnection> connection = createConnection();
  event->server->accept(connection);
}

Handle<NetUdpModule> NetUdpModule::createInstance(short port) {
  return new NetUdpModule(port);
}

NetUdpModule::NetUdpModule(short port) : NetModule(NetUdpSystem::createInstance(port)) {}

}  // namespace zek
