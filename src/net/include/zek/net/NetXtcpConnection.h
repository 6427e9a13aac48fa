#pragma once

#include <cstddef>

#include "zek/net/NetConnection.h"
#include "zek/net/NetEvents.h"
#include "zek/net/XtcpStream.h"

namespace zek {

/// An Xtcp session that carries messages, and raises events for its states. While it has a TCP
/// connection it keeps itself alive, so it must be closed or stopped.
class ZEKNET_API NetXtcpConnection : public XtcpStream, public NetConnection {
 public:
  struct Events {
    using ConnectOk = Evt_NetXtcpConnectOk;
    using ConnectFail = Evt_NetXtcpConnectFail;
    using Closed = Evt_NetXtcpClosed;
    using Abort = Evt_NetXtcpAbort;
    using Error = Evt_NetXtcpError;
    using Receive = Evt_NetXtcpReceive;
  };

  static Handle<NetXtcpConnection> createInstance();

  const wchar_t* getClassTimestamp() const override;

  /// Closes the connection.
  void exit() override;

  /// Sends, and receives for 20 ms at most. A final state is announced on every tick until `close`;
  /// `Closed` only after the last message.
  void onTick(unsigned int elapsedMs) override;

  bool attach(NetTcpConnection* tcp) override;
  /// Detaches, as `attach` of no TCP connection does; without this, the stream form below would
  /// make such a call ambiguous.
  bool attach(std::nullptr_t) { return attach(static_cast<NetTcpConnection*>(nullptr)); }
  void close() override;

  using NetConnection::send;
  using XtcpStream::send;

  bool isConnected() { return getConnectionState() == Connected; }

 private:
  NetXtcpConnection() = default;

  // Its packets always ride on the session itself, which `attach` above sees to; this only keeps
  // the stream form from being hidden by it.
  using NetConnection::attach;

  /// Asks the session, since the stream claims room whenever it is valid.
  bool mayReceive() const {
    return XtcpConnection::available() >= 0;  // NOLINT(bugprone-parent-virtual-call)
  }

  bool readFailed_ = false;
  bool connectReported_ = false;
};

}  // namespace zek
