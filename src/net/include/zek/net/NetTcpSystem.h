#pragma once

#include "zek/net/NetModule.h"
#include "zek/net/NetTcpConnection.h"
#include "zek/net/NetTcpServer.h"
#include "zek/net/NetTransportSystem.h"
#include "zek/net/TcpEpoll.h"

namespace zek {

/// The network system that carries messages over TCP.
class ZEKNET_API NetTcpSystem : public NetTransportSystem<NetTcpConnection> {
 public:
  static Handle<NetTcpSystem> createInstance(unsigned short port);

  bool init() override;
  void exit() override;

 private:
  explicit NetTcpSystem(unsigned short port);

  bool startConnecting(NetTcpConnection& connection, const NetConnect& request) override;
  bool startConnection(NetTcpConnection& connection);
  void onAccept(const Evt_NetTcpAccept* event);

  Handle<TcpEpoll> poller_;
  Handle<NetTcpServer> server_;
};

/// The network module of a `NetTcpSystem`.
class ZEKNET_API NetTcpModule : public NetModule {
 public:
  static Handle<NetTcpModule> createInstance(unsigned short port);

 private:
  explicit NetTcpModule(unsigned short port);
};

}  // namespace zek
