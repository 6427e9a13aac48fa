#pragma once

#include "zek/core/Event.h"
#include "zek/net/NetModule.h"
#include "zek/net/NetTransportSystem.h"
#include "zek/net/NetUdpConnection.h"
#include "zek/net/UdpServer.h"

namespace zek {

/// A UDP server that announces each connect request with an `Evt_NetUdpAccept`.
class ZEKNET_API NetUdpServer : public UdpServer {
 public:
  static Handle<NetUdpServer> createInstance();

  EventDispenser& getEventDispenser() { return eventDispenser_; }

 protected:
  void onAccept() override;

 private:
  NetUdpServer() = default;

  EventDispenser eventDispenser_;
};

/// The network system that carries messages over secure, reliable UDP. All its connections share
/// the one socket of its server.
class ZEKNET_API NetUdpSystem : public NetTransportSystem<NetUdpConnection> {
 public:
  static Handle<NetUdpSystem> createInstance(short port);

  bool init() override;
  void exit() override;

 private:
  explicit NetUdpSystem(short port);

  bool startConnecting(NetUdpConnection& connection, const NetConnect& request) override;
  void onAccept(const Evt_NetUdpAccept* event);

  Handle<NetUdpServer> server_;
};

/// The network module of a `NetUdpSystem`.
class ZEKNET_API NetUdpModule : public NetModule {
 public:
  static Handle<NetUdpModule> createInstance(short port);

 private:
  explicit NetUdpModule(short port);
};

}  // namespace zek
