#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "zek/core/MessageDispenser.h"
#include "zek/net/NetTcpConnection.h"

namespace zek {

class XtcpAbort;
class XtcpBye;
class XtcpData;
class XtcpHello;
class XtcpImHere;

/// One end of an Xtcp session: a reliable byte stream that outlives the TCP connection under it.
/// When that breaks, the client makes up to 16 attempts at a new one, and gives 60 s in all to new
/// ones that close before the session is restored on them, while the accepting side waits for 60 s;
/// both then resend what the other has not acknowledged. It raises no events, and belongs to the
/// thread of the system that ticks it.
class ZEKNET_API XtcpConnection : public System::Task {
 public:
  /// `Connected` lasts through the loss of a TCP connection. The last three stay until `close` or
  /// `connect`.
  enum ConnectionState : std::int32_t {
    Idle,
    Connecting,
    Connected,
    ConnectFailed,
    Closed,
    Aborted,
  };

  static Handle<XtcpConnection> createInstance();

  XtcpConnection(const XtcpConnection&) = delete;

  const wchar_t* getClassTimestamp() const override;

  /// These take the TCP connection along.
  bool start(System* system) override;
  void stop() override;

  void onTick(unsigned int elapsedMs) override;

  /// Puts the session on another TCP connection; false for null.
  virtual bool attach(NetTcpConnection* tcp);

  /// Gives up the TCP connection and stops it, which closes its socket.
  virtual Handle<NetTcpConnection> detach();

  /// Starts opening a new session; the state tells the outcome.
  virtual bool connect(const wchar_t* host, unsigned short port);

  /// Sends what is left, as far as the socket takes it at once, and says goodbye.
  virtual void close();

  /// The largest `int` while `receive` works, whatever has arrived, and otherwise -1.
  virtual int available() const;

  /// These give a number of bytes, or -1 unless the session is connected. What a peer sent before
  /// it closed can still be received.
  virtual int receive(void* buffer, int size);
  virtual int send(const void* data, int size);

  // Hosts declare this and the text form of `getPeerName` without const.
  ConnectionState getConnectionState() { return state_; }

  /// A change drops the bytes that wait in either direction.
  void setConnectionState(ConnectionState state);

  /// Whether there is no TCP connection.
  bool isInvalid() const { return tcp_.isNull(); }

  MessageDispenser<void>& getMessageDispenser() { return dispenser_; }

  /// A client gives what it gave to `connect`, and the accepting side its TCP connection's peer.
  WideString getPeerName();
  void getPeerName(WideString& host, unsigned short& port) const;

  /// The TCP connection's peer, on either side.
  bool getPeerName(SocketAddress& address) const;

 protected:
  XtcpConnection();
  ~XtcpConnection() override;

 private:
  friend class XtcpServer;

  /// What starts afresh with each session. Numbers wrap from 255 to 0.
  struct Progress {
    std::uint8_t nextReceive = 0;
    std::uint8_t nextSend = 0;
    std::uint8_t lastAckSent = 0;
    unsigned int sendIdleMs = 0;
    unsigned int reconnectFailures = 0;
    bool restoring = false;
    /// How long connections that came up while restoring have been up.
    unsigned int restoringMs = 0;
  };

  bool hasLink() const { return tcp_ && tcp_->isConnected(); }
  std::array<EventHandler, 6> tcpHandlers();

  template <class... Messages>
  void expect(void (XtcpConnection::*... handlers)(Messages*));
  void expectData();

  void beginSession(bool isClient, const Uuid& peerId);
  void acceptSession(const Uuid& peerId);
  void restoreSession(NetTcpConnection* tcp);
  void reconnect();
  /// The TCP connection has gone without the peer's goodbye.
  void lostLink();
  void closedByPeer();

  void writeMessage(const Message* message);
  void hello();
  void imHere();
  void bye();

  void sendWaitingData();
  bool sendFromCache(int size);
  bool isAckDue() const;
  void sendAck();
  void sendXtcpData(XtcpData* message);
  void resendXtcpData();
  void ackdata(std::uint8_t ack);

  void onTcpConnectOk(const Evt_NetTcpConnectOk* event);
  void onTcpConnectFail(const Evt_NetTcpConnectFail* event);
  void onTcpClosed(const Evt_NetTcpClosed* event);
  void onTcpError(const Evt_NetTcpError* event);
  void onTcpAbort(const Evt_NetTcpAbort* event);
  void onTcpReceive(const Evt_NetTcpReceive* event);

  void onXtcpHello(XtcpHello* message);
  void onXtcpImHere(XtcpImHere* message);
  void onXtcpBye(XtcpBye* message);
  void onXtcpAbort(XtcpAbort* message);
  void onXtcpData(XtcpData* message);

  Handle<NetTcpConnection> tcp_;
  ConnectionState state_ = Idle;
  MessageDispenser<void> dispenser_;
  NetAddress serverAddress_;
  bool isClient_ = false;
  unsigned int linklessMs_ = 0;
  Uuid ownId_;
  Uuid peerId_;
  Handle<MemoryStream> receiveCache_;
  Handle<MemoryStream> sendCache_;
  std::deque<Handle<XtcpData>> unacknowledged_;
  Progress progress_;
};

}  // namespace zek
