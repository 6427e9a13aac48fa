#pragma once

#include "zek/net/StreamScrambler.h"
#include "zek/net/TcpConnection.h"

namespace zek {

/// A TCP connection whose bytes travel in scrambled, checksummed frames. Without a socket every
/// transfer gives -1.
class ZEKNET_API TcpSecureConnection : public TcpConnection {
 public:
  static Handle<TcpSecureConnection> createInstance();

  /// Also sends what has gathered.
  void onTick(unsigned int elapsedMs) override;

  /// Sends what the socket takes at once and drops the rest. The next connection starts afresh.
  void close() override;

  /// Gives verified bytes only.
  int receive(void* buffer, int size) override;

  /// Gathers bytes for the next frame, and takes fewer than offered while the peer lags behind.
  int send(const void* data, int length) override;

  /// The bytes of the current frame that `receive` has yet to give; -1 after a checksum error.
  virtual int available() const;

  /// Whether a damaged frame has ended reading. The state stays `Connected`, so it is for the owner
  /// to close the connection.
  bool hasScramblerError() const { return scrambler_.hasError(); }

 protected:
  TcpSecureConnection();
  ~TcpSecureConnection() override;

  StreamScrambler& scrambler() { return scrambler_; }
  const StreamScrambler& scrambler() const { return scrambler_; }

 private:
  StreamScrambler scrambler_;
};

}  // namespace zek
