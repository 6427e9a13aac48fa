#pragma once

#include "zek/net/NetModule.h"
#include "zek/net/NetTransportSystem.h"
#include "zek/net/NetXtcpConnection.h"
#include "zek/net/XtcpServer.h"

namespace zek {

/// An Xtcp server that announces each new client with an `Evt_NetXtcpAccept`.
class ZEKNET_API NetXtcpServer : public XtcpServer {
 public:
  static Handle<NetXtcpServer> createInstance();

  void onAccept() override;

  /// Where that event is raised; not the dispenser of the base class.
  EventDispenser& getEventDispenser() { return eventDispenser_; }

 private:
  NetXtcpServer() = default;

  EventDispenser eventDispenser_;
};

/// The network system that carries messages over Xtcp. Its module sees nothing of an outage that
/// the session survives.
class ZEKNET_API NetXtcpSystem : public NetTransportSystem<NetXtcpConnection> {
 public:
  static Handle<NetXtcpSystem> createInstance(unsigned short port);

  bool init() override;
  void exit() override;

  /// A new connection whose events this system reports to its module.
  Handle<NetXtcpConnection> createXtcpConnection();

  /// Starts a connection in this system.
  bool xtcp_start(NetXtcpConnection* connection);

  /// Closes a connection and stops it.
  void xtcp_stop(NetXtcpConnection* connection);

 private:
  explicit NetXtcpSystem(unsigned short port);

  bool startConnecting(NetXtcpConnection& connection, const NetConnect& request) override;
  void onAccept(const Evt_NetXtcpAccept* event);

  Handle<NetXtcpServer> server_;
};

/// The network module of a `NetXtcpSystem`.
class ZEKNET_API NetXtcpModule : public NetModule {
 public:
  static Handle<NetXtcpModule> createInstance(unsigned short port);

 private:
  explicit NetXtcpModule(unsigned short port);
};

}  // namespace zek
