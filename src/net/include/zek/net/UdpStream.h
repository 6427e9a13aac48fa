#pragma once

#include "zek/core/Stream.h"
#include "zek/net/StreamScrambler.h"
#include "zek/net/UdpReliableConnection.h"

namespace zek {

/// A reliable UDP connection whose bytes travel in scrambled, checksummed frames. What is sent
/// during a tick leaves with the next one. Unbound, every transfer gives -1.
class ZEKNET_API UdpSecureConnection : public UdpReliableConnection {
 public:
  static Handle<UdpSecureConnection> createInstance();

  /// Seals the frame gathered so far, then ticks the reliable connection.
  void onTick(unsigned int elapsedMs) override;

  /// Gives verified bytes only; -1 for good after a damaged frame.
  int receive(void* buffer, int size) override;
  int send(const void* data, int size) override;

  /// The next connection starts afresh; what waits to be sent is dropped.
  void close() override;

  /// The bytes of the current frame that `receive` has yet to give; -1 after a checksum error.
  int available() const override;

  /// Whether a damaged frame has ended reading. The connection stays up, for its owner to close.
  bool hasScramblerError() const { return scrambler_.hasError(); }

 protected:
  UdpSecureConnection();
  ~UdpSecureConnection() override;

 private:
  StreamScrambler scrambler_;
};

/// A secure UDP connection as a byte stream, for packet readers and writers. Like every UDP
/// connection it cannot be copied.
class ZEKNET_API UdpStream : public UdpSecureConnection, public IO {
 public:
  static Handle<UdpStream> createInstance();

  /// The largest `int` while bound, whatever has arrived.
  int available() const override;

  /// Never finds anything.
  int peek(void* buffer, int size) const override;

  int read(void* buffer, int size) override;
  int write(const void* data, int size) override;

 protected:
  UdpStream() = default;
};

}  // namespace zek
