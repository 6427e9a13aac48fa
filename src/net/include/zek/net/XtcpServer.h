#pragma once

#include <map>
#include <vector>

#include "zek/core/Tick.h"
#include "zek/net/NetTcpServer.h"
#include "zek/net/TcpEpoll.h"
#include "zek/net/XtcpConnection.h"

namespace zek {

/// The listening side of Xtcp, used on the thread of the system that ticks it. The first message of
/// each TCP connection either opens a session, which a subclass takes in `onAccept`, or names the
/// session that it is to carry from now on.
class ZEKNET_API XtcpServer : public System::Task {
 public:
  static Handle<XtcpServer> createInstance();

  XtcpServer(const XtcpServer&) = delete;

  const wchar_t* getClassTimestamp() const override;

  /// False unless `listen` has come first.
  bool start(System* system) override;

  /// Closes the connections that have no session, and refuses new ones. The sessions go on.
  void stop() override;

  /// Closes the connections of the clients that nobody has accepted.
  void onTick(unsigned int elapsedMs) override;

  /// Is called when a client waits for `accept`.
  virtual void onAccept();

  /// Port 0 lets the system choose. Success closes an earlier listening socket.
  virtual bool listen(unsigned short port, int backlog);

  /// Makes a fresh `session` the accepting side for a waiting client. The caller then starts it.
  virtual bool accept(XtcpConnection* session);

  /// Ends the listening.
  virtual void close();

  bool isInvalid() const { return listener_.isNull(); }

  /// 0 unless it listens.
  unsigned short getPort() const { return listener_ ? listener_->getPort() : 0; }

  /// For the owner's use: this class raises nothing on it.
  EventDispenser& getEventDispenser() { return eventDispenser_; }

 protected:
  XtcpServer() = default;
  ~XtcpServer() override;

 private:
  /// A connection that has yet to send its first message.
  struct Waiting {
    Handle<NetTcpConnection> connection;
    unsigned int silentMs = 0;
  };

  XtcpConnection* getXtcpConnection(const Uuid& peerId) const;
  void releaseListener();
  void closeGreeted();

  void onTcpAccept(const Evt_NetTcpAccept* event);
  void onTcpReceive(const Evt_NetTcpReceive* event);
  void onTickXtcpConnection(unsigned int elapsedMs);

  /// These are false when the connection is to be closed.
  bool takeFirstMessage(NetTcpConnection* connection, const Message* message);
  bool greet(NetTcpConnection* connection, const Uuid& peerId);
  bool restore(NetTcpConnection* connection, const Uuid& peerId);

  Handle<TcpEpoll> poller_;
  Handle<NetTcpServer> listener_;
  EventDispenser eventDispenser_;

  /// By the connection's client id.
  std::map<Uuid, Waiting> waiting_;

  /// By the id that the client has announced.
  std::map<Uuid, Handle<NetTcpConnection>> greeted_;

  std::vector<Handle<XtcpConnection>> sessions_;
  Handle<Tick> sweeper_;
};

}  // namespace zek
