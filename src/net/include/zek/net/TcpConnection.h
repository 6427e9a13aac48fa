#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "zek/net/Socket.h"

namespace zek {

class TcpEpoll;

/// One TCP connection that never blocks, used on the thread of the system that ticks it.
class ZEKNET_API TcpConnection : public Socket {
 public:
  /// The last three stay until `close` or `detach`.
  enum ConnectionState : std::int32_t {
    Idle,
    Connecting,
    Connected,
    ConnectTimeout,
    PeerClosed,
    Aborted,
  };

  /// Also binds the connection to the system's thread.
  bool start(System* system) override;

  /// Watches a connect in progress, and gives up after 5000 ms of ticks. A refused connect shows
  /// only as that time-out, which sets the pace of those who try again.
  void onTick(unsigned int elapsedMs) override;

  /// Takes a socket that is connected or connecting.
  bool attach(unsigned int handle) override;
  unsigned int detach() override;
  void close() override;

  /// Starts connecting to a host name or dotted address; resolving it may block. With
  /// `blockingConnect` the call also waits for the outcome. Success closes an earlier connection.
  virtual bool connect(const wchar_t* host, unsigned short port, bool blockingConnect);

  /// These give the number of bytes moved, 0 for "try again later" and -1 for a dead connection.
  virtual int receive(void* buffer, int size);
  virtual int send(const void* data, int length);

  ConnectionState getConnectionState() const { return connectionState_; }

  /// Whether the last receive came up short and the socket has not been seen readable since.
  bool receiveMayBlock() const { return receiveMayBlock_; }
  /// Whether the last send came up short and the socket has not been seen writeable since.
  bool sendMayBlock() const { return sendMayBlock_; }

  /// The thread that may use the connection. Checking that is left to its users.
  unsigned long getRunThreadId() const { return runThreadId_; }
  void bindRunThreadId(unsigned long threadId) { runThreadId_ = threadId; }

  /// As "10.0.0.7:3500". An end that the system cannot name is 0.0.0.0 with port 0.
  WideString getPeerName() const;
  void getPeerName(WideString& host, unsigned short& port) const;
  void getSockName(WideString& host, unsigned short& port) const;
  bool getPeerName(SocketAddress& address) const;
  bool getSockName(SocketAddress& address) const;

 protected:
  TcpConnection() = default;

  void setConnectionState(ConnectionState state);

  /// Tells a `TcpEpoll` that polls the connection that it has something to do.
  void wakePoller();

  /// For a last transfer, which cannot wait for the next tick of a `TcpEpoll`.
  void pollForSending() { sendMayBlock_ = sendMayBlock_ && !isWriteable(); }

  /// While held, a send that fails for any reason but a full buffer takes nothing and leaves the
  /// connection as it was, for the next send to meet the failure and report it: what arrived
  /// before the failure can still be read in between.
  void holdSendFailures(bool hold) { holdSendFailures_ = hold; }

 private:
  friend class TcpEpoll;

  bool finishConnecting();

  /// The result of a `call` that failed with the thread's last error.
  int transferFailed(const wchar_t* call);

  ConnectionState connectionState_ = Idle;
  unsigned int connectElapsed_ = 0;

  /// Linux forgets the peer of a broken connection, just when the log wants its name.
  std::optional<SocketAddress> peer_;

  // Set by a short or failed transfer: the socket is then polled before the next one, so that a
  // busy connection pays for no poll.
  bool sendMayBlock_ = true;
  bool receiveMayBlock_ = true;
  bool holdSendFailures_ = false;

  /// A `TcpEpoll` does the polling, and clears the two flags. It is told when a flag is set and
  /// when the connection ends or gives up its socket.
  TcpEpoll* poller_ = nullptr;
  /// Its places in the poller's lists of ready and of changed connections, so that it leaves them
  /// at once; `kNotQueued` when it is in neither.
  std::size_t readyAt_ = kNotQueued;
  std::size_t changeAt_ = kNotQueued;
  static constexpr std::size_t kNotQueued = ~std::size_t{0};

  unsigned long runThreadId_ = 0;
};

}  // namespace zek
