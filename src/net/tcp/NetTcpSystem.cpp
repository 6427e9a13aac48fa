#include "zek/net/NetTcpSystem.h"

#include "Poller.h"

namespace zek {

Handle<NetTcpSystem> NetTcpSystem::createInstance(unsigned short port) {
  return new NetTcpSystem(port);
}

NetTcpSystem::NetTcpSystem(unsigned short port) : NetTransportSystem(port) {}

bool NetTcpSystem::init() {
  if (!System::init()) return false;
  poller_ = startPoller(this);
  if (!poller_) return false;
  server_ = NetTcpServer::createInstance();
  if (!server_->listen(getPort(), kBacklog) || !server_->start(this)) return false;
  server_->getEventDispenser().addEventHandler(this, &NetTcpSystem::onAccept);
  reportStart(server_->getPort());
  return true;
}

void NetTcpSystem::exit() {
  closeTransport(server_);
  poller_ = nullptr;
  System::exit();
}

bool NetTcpSystem::startConnecting(NetTcpConnection& connection, const NetConnect& request) {
  return connection.connect(request.addr.ip.getBuffer(), request.addr.port, false) &&
         startConnection(connection);
}

bool NetTcpSystem::startConnection(NetTcpConnection& connection) {
  if (!connection.start(this)) return false;
  poller_->add(&connection);
  return true;
}

void NetTcpSystem::onAccept(const Evt_NetTcpAccept* event) {
  const Handle<NetTcpConnection> connection = createConnection();
  if (event->server->accept(connection) && !startConnection(*connection)) connection->close();
}

Handle<NetTcpModule> NetTcpModule::createInstance(unsigned short port) {
  return new NetTcpModule(port);
}

NetTcpModule::NetTcpModule(unsigned short port) : NetModule(NetTcpSystem::createInstance(port)) {}

}  // namespace zek
