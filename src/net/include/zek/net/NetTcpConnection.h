#pragma once

#include "zek/net/NetConnection.h"
#include "zek/net/NetEvents.h"
#include "zek/net/TcpStream.h"

namespace zek {

/// A TCP stream that carries messages, and raises an event for all that happens to it. While it has
/// a socket it keeps itself alive, so it must be closed or stopped.
class ZEKNET_API NetTcpConnection : public TcpStream, public NetConnection {
 public:
  struct Events {
    using ConnectOk = Evt_NetTcpConnectOk;
    using ConnectFail = Evt_NetTcpConnectFail;
    using Closed = Evt_NetTcpClosed;
    using Abort = Evt_NetTcpAbort;
    using Error = Evt_NetTcpError;
    using Receive = Evt_NetTcpReceive;
  };

  static Handle<NetTcpConnection> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// Closes the connection.
  void exit() override;

  /// Sends, and receives for 20 ms at most. The end of a connection is announced once.
  void onTick(unsigned int elapsedMs) override;

  /// A socket that is connected already is announced before this returns.
  bool attach(unsigned int handle) override;
  using NetConnection::attach;

  /// Raises no event.
  void close() override;

  using NetConnection::send;
  using TcpStream::send;

  bool isConnected() const { return getConnectionState() == Connected; }

 private:
  NetTcpConnection() = default;

  bool isLive() const { return getConnectionState() == Connecting || isConnected(); }
  void reportConnect();

  bool readFailed_ = false;
  bool connectReported_ = false;
  bool endAnnounced_ = false;
};

}  // namespace zek
