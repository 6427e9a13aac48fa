#pragma once

#include "zek/net/NetConnection.h"
#include "zek/net/NetEvents.h"
#include "zek/net/UdpStream.h"

namespace zek {

/// A secure UDP stream that carries messages, and raises events for its states. Its server ticks
/// it; it is no task.
class ZEKNET_API NetUdpConnection : public UdpStream, public NetConnection {
 public:
  struct Events {
    using ConnectOk = Evt_NetUdpConnectOk;
    using ConnectFail = Evt_NetUdpConnectFail;
    using Closed = Evt_NetUdpClosed;
    using Abort = Evt_NetUdpAbort;
    using Error = Evt_NetUdpError;
    using Receive = Evt_NetUdpReceive;
  };

  static Handle<NetUdpConnection> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// Sends, and receives for 20 ms at most. A final state is announced on every tick until `close`;
  /// `Closed` only once what arrived before has been announced.
  void onTick(unsigned int elapsedMs) override;

  /// The connection is up: messages may flow.
  void onSend() override;

  /// Raises no event.
  void close() override;

  /// The socket id of the peer's server.
  Uuid getPeerSocketId() const override;

  using NetConnection::send;
  using UdpStream::send;

  bool isConnected() const { return getConnectionState() == Connected; }

 private:
  NetUdpConnection() = default;

  bool readFailed_ = false;
};

}  // namespace zek
