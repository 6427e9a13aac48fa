#pragma once

#include "zek/core/Event.h"
#include "zek/net/TcpServer.h"

namespace zek {

/// A TCP server that announces each admitted peer with an `Evt_NetTcpAccept`.
class ZEKNET_API NetTcpServer : public TcpServer {
 public:
  static Handle<NetTcpServer> createInstance();

  EventDispenser& getEventDispenser() { return eventDispenser_; }

  /// 0 unless it listens.
  unsigned short getPort() const;

 protected:
  void onAccept() override;

 private:
  NetTcpServer() = default;

  EventDispenser eventDispenser_;
};

}  // namespace zek
