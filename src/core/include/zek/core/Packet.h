#pragma once

#include <cstdint>
#include <span>

#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"

/// A packet is a signed 32-bit little-endian length, and then that many bytes.
namespace zek {

/// Writes packets to a byte stream. It belongs to one thread.
class ZEKCORE_API PacketWriter {
 public:
  /// Always true.
  bool attach(Output* output);
  Handle<Output> detach();
  bool isNull() const { return output_.isNull(); }

  /// Writes all that `source` has available as one packet; throws `Exception` on failure.
  PacketWriter& operator<<(InputStream& source);

  /// The same, but a failure is logged and gives false.
  bool write(InputStream& source);

 private:
  Handle<Output> output_;
};

/// Collects packets from a source that never blocks, across as many calls as it takes. It belongs
/// to one thread.
class ZEKCORE_API PacketReader {
 public:
  /// Keeps a partial packet. Always true.
  bool attach(Input* input);

  /// Drops a partial packet.
  Handle<Input> detach();

  bool isNull() const { return input_.isNull(); }

  /// Refuses, as a negative length is, a packet that announces more than `bytes`; the packet is
  /// not buffered. No limit unless this is called; `detach` keeps it.
  void setSizeLimit(int bytes) { sizeLimit_ = bytes; }

  /// Reads what has arrived of the current packet, and nothing of the next. `packet` is then its
  /// body if that is complete, and null otherwise; an empty packet yields nothing. False for a
  /// negative length, and for a source that fails inside a packet.
  bool read(InputStream& packet);

  /// The same, but a failure throws `Exception`.
  PacketReader& operator>>(InputStream& packet);

  /// Whether a source is attached and no packet has been partly read from it.
  bool isBetweenPackets() const { return input_ && headerBytes_ == 0; }

  /// For a source whose bytes lie in memory: the body of the packet that `bytes` begin with, when
  /// the reader is between packets, `bytes` hold all of it and `read` would give it; empty
  /// otherwise, and for an empty packet. The packet takes `kHeaderSize` bytes more than its body.
  std::span<const std::uint8_t> wholePacket(std::span<const std::uint8_t> bytes) const;

  static constexpr int kHeaderSize = 4;

 private:
  /// The description of a failure, or null.
  using Failure = const wchar_t*;

  static constexpr int kNoSizeLimit = 0x7FFFFFFF;

  Failure step(InputStream& packet);
  Failure readLength();
  Failure readBody(InputStream& packet);
  int packetSize() const;
  void dropPacket();

  Handle<Input> input_;
  std::uint8_t header_[kHeaderSize] = {};
  int headerBytes_ = 0;
  int sizeLimit_ = kNoSizeLimit;
  Handle<MemoryStream> body_;
};

}  // namespace zek
