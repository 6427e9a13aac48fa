#pragma once

#include <atomic>
#include <concepts>

#include "zek/net/NetMessages.h"
#include "zek/net/NetSystem.h"

namespace zek {

/// What the network systems of all transports share: it serves the module's requests with
/// connections of one class, and turns the events of those into reports.
template <class Connection>
class NetTransportSystem : public NetSystem {
 public:
  /// The port that was asked for and, once the server listens, the one that it has: a restart
  /// listens on that one again.
  unsigned short getPort() const { return port_; }

 protected:
  static constexpr int kBacklog = 10;

  explicit NetTransportSystem(unsigned short port) : port_(port) {
    MessageDispenser<void>& requests = getMessagePipe().getServerPort().getMessageDispenser();
    requests.setMessageHandler(this, &NetTransportSystem::onNetConnect);
    requests.setMessageHandler(this, &NetTransportSystem::onNetClose);
    requests.setMessageHandler(this, &NetTransportSystem::onNetSend);
  }

  /// Sets a new connection on its way; its events tell the outcome.
  virtual bool startConnecting(Connection& connection, const NetConnect& request) = 0;

  /// A new connection whose events come here.
  Handle<Connection> createConnection() {
    using Self = NetTransportSystem;
    Handle<Connection> connection = Connection::createInstance();
    EventDispenser& events = connection->getEventDispenser();
    events.addEventHandler(this, &Self::onConnectOk);
    events.addEventHandler(this, &Self::onEnd<typename Events::ConnectFail, NetConnectFail>);
    events.addEventHandler(this, &Self::onEnd<typename Events::Closed, NetClosed>);
    events.addEventHandler(this, &Self::onEnd<typename Events::Error, NetError>);
    events.addEventHandler(this, &Self::onEnd<typename Events::Abort, NetAbort>);
    events.addEventHandler(this, &Self::onReceive);
    return connection;
  }

  static void endConnection(Connection& connection) {
    connection.close();
    if constexpr (std::derived_from<Connection, Task>) connection.stop();
  }

  void reportStart(unsigned short port, const Uuid& socketId = {}) {
    const auto start = NetStart::createInstance();
    start->socketId = socketId;
    port_ = start->port = port;
    report(start);
  }

  /// Closes the connections, and then the server if `init` got as far as making one. Only a system
  /// that made its server announces its end, for all three transports alike: one that stopped
  /// before that has announced nothing, and its module hears nothing of it either.
  template <class Server>
  void closeTransport(Handle<Server>& server) {
    closeAllNetConnection();
    if (!server) return;
    server->close();
    server = nullptr;
    report(NetShutdown::createInstance());
  }

 private:
  using Events = typename Connection::Events;

  template <class Report>
  static Handle<Report> reportOn(const Connection& connection) {
    Handle<Report> message = Report::createInstance();
    message->clientId = connection.getClientId();
    return message;
  }

  void report(Message* message) { getMessagePipe().getClientPort().pushMessage(message); }

  Connection* findConnection(const Uuid& clientId) const {
    return dynamic_cast<Connection*>(getNetConnection(clientId));
  }

  void onNetConnect(NetConnect* request) {
    const Handle<Connection> connection = createConnection();
    connection->setClientId(request->clientId);
    if (addNetConnection(connection)) {
      if (startConnecting(*connection, *request)) return;
      removeNetConnection(request->clientId);
    }
    report(reportOn<NetConnectFail>(*connection));
    endConnection(*connection);
  }

  void onNetClose(NetClose* request) {
    Connection* const connection = findConnection(request->clientId);
    if (!connection) return;
    endConnection(*connection);
    removeNetConnection(request->clientId);
  }

  void onNetSend(NetSend* request) {
    Connection* const connection = findConnection(request->clientId);
    if (connection && connection->isConnected()) connection->NetConnection::send(request->msg);
  }

  void onConnectOk(const typename Events::ConnectOk* event) {
    Connection& connection = *event->connection;
    if (connection.getClientId().isNull()) return offerToModule(connection);
    if (!getNetConnection(connection.getClientId())) return endConnection(connection);

    const auto connected = reportOn<NetConnectOk>(connection);
    connected->peerSocketId = connection.getPeerSocketId();
    report(connected);
  }

  void offerToModule(Connection& accepted) {
    accepted.setClientId(Uuid().generate());
    addNetConnection(&accepted);
    const auto offer = reportOn<NetAccept>(accepted);
    accepted.getPeerName(offer->addr.ip, offer->addr.port);
    offer->peerSocketId = accepted.getPeerSocketId();
    report(offer);
  }

  template <class End, class Report>
  void onEnd(const End* event) {
    const Handle<Connection> connection = event->connection;
    // The module has not heard of an accepted connection that never came up.
    if (!connection->getClientId().isNull()) {
      report(reportOn<Report>(*connection));
      removeNetConnection(connection->getClientId());
    }
    endConnection(*connection);
  }

  void onReceive(const typename Events::Receive* event) {
    const auto received = reportOn<NetReceive>(*event->connection);
    received->msg = event->msg;
    report(received);
  }

  std::atomic<unsigned short> port_;
};

}  // namespace zek
