#pragma once

#include "zek/core/MessageReader.h"
#include "zek/core/Time.h"
#include "zek/net/NetConnection.h"

namespace zek {

/// Raises the events that a connection class names in its `Events`. It keeps the connection alive
/// meanwhile, since a handler may close it and drop every other reference.
template <class Connection>
class ConnectionEvents {
 public:
  explicit ConnectionEvents(Connection* connection) : connection_(connection) {}

  void raiseConnectOk() const { raise<typename Events::ConnectOk>(); }

  /// Announces the messages that have arrived, for as long as `mayRead()` holds. One that cannot be
  /// decoded is skipped. False when the stream of packets is broken or a handler has thrown.
  template <class Condition>
  bool receiveWhile(Condition mayRead) const {
    const unsigned int start = getTimeTick();
    try {
      while (mayRead() && getTimeTick() - start < kReceiveTimeMs) {
        InputStream body;
        if (!connection_->readPacket(body)) return false;
        if (body.isNull()) break;
        if (const Handle<Message> message = MessageReader::pop(body)) raiseReceive(message);
      }
    } catch (const Exception& error) {
      error.report();
      return false;
    }
    return true;
  }

  /// Tells how the connection has ended, if it has.
  void raiseEnd(bool readFailed) const {
    switch (static_cast<int>(connection_->getConnectionState())) {
      case kConnectFailed:
        return raise<typename Events::ConnectFail>();
      case kClosed:
        return raise<typename Events::Closed>();
      case kAborted:
        return raise<typename Events::Abort>();
      default:
        if (readFailed) raise<typename Events::Error>();
    }
  }

 private:
  using Events = typename Connection::Events;

  /// Every transport gives its final states these numbers.
  enum FinalState { kConnectFailed = 3, kClosed, kAborted };

  /// A busy connection leaves the rest for its next tick, so that the others get their turn.
  static constexpr unsigned int kReceiveTimeMs = 20;

  template <class E>
  void raise(const Handle<E>& event = E::createInstance()) const {
    event->connection = connection_;
    connection_->getEventDispenser().sendEvent(event);
  }

  void raiseReceive(Message* message) const {
    const auto event = Events::Receive::createInstance();
    event->msg = message;
    raise(event);
  }

  Handle<Connection> connection_;
};

/// Tells the handlers of a server that a peer waits for them.
template <class Accept, class Server>
void raiseAccept(Server* server) {
  const auto event = Accept::createInstance();
  event->server = server;
  server->getEventDispenser().sendEvent(event);
}

}  // namespace zek
