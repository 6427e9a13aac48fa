#pragma once

#include <cstdint>

#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"
#include "zek/net/TcpSecureConnection.h"

namespace zek {

/// A secure TCP connection as a byte stream that never refuses data: what is written waits, in
/// order, for the ticks that send it. Without a socket every operation gives -1.
class ZEKNET_API TcpStream : public TcpSecureConnection, public IO {
 public:
  static Handle<TcpStream> createInstance();

  void onTick(unsigned int elapsedMs) override;
  bool attach(unsigned int handle) override;

  /// Sends what the socket takes at once and drops the rest.
  void close() override;

  /// Takes all the bytes, also while connecting, unless there is no room left to keep them.
  int send(const void* data, int length) override;

  /// The largest `int`, whatever has arrived.
  int available() const override;

  /// Never finds anything.
  int peek(void* buffer, int size) const override;

  int read(void* buffer, int size) override;
  int write(const void* data, int length) override;

  /// Hands waiting bytes to the scrambler as far as it takes them, and gives 0. The last frame
  /// leaves with the next tick.
  int flush();

  /// Sends now what the next tick would: the waiting bytes and, once connected, the last frame.
  void sendWaiting();

  /// Whether bytes that were sent wait, here or in the scrambler, for the socket to take them.
  bool hasOutputWaiting() const {
    return sendBufferSent_ < sendBufferUsed_ || isCaching_ || scrambler().hasUnsent();
  }

 protected:
  TcpStream();
  ~TcpStream() override;

 private:
  static constexpr int kSendBufferSize = StreamScrambler::kMaxPayload;
  static_assert(kSendBufferSize <= StreamScrambler::Space::kSize);

  /// Hands waiting bytes to the scrambler, and with `thenFlush` has it send them; gives whether
  /// it has flushed since the last bytes that it handed over.
  bool handOver(bool thenFlush);
  int writeToCache(const void* data, int length);

  static constexpr int kMuchCached = 1 << 20;

  /// What did not fit into the send buffer; it follows all that is in there.
  Handle<MemoryStream> writeCache_;
  /// Whether the cache may hold bytes: set by each write to it, cleared once it is found empty.
  bool isCaching_ = false;
  bool hasCachedMuch_ = false;

  /// Small sends wait in a buffer of the stream's own, and take no space.
  static constexpr int kSmallSend = 128;
  std::uint8_t* sendBytes() { return sendBuffer_.isHeld() ? sendBuffer_.get() : sendHead_; }

  int sendBufferSent_ = 0;
  int sendBufferUsed_ = 0;
  StreamScrambler::Space sendBuffer_;
  std::uint8_t sendHead_[kSmallSend];
};

}  // namespace zek
