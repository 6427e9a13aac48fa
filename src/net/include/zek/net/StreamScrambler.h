#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "zek/core/String.h"
#include "zek/net/Api.h"

namespace zek {

/// The frame codec of the secure transports, for both directions of one connection and for one
/// thread. A stream is a 4-byte seed and then frames: a 16-bit length, the payload scrambled with a
/// rolling key, and a sum that runs over the whole stream. It keeps nothing secret from a
/// determined listener, but it is what peers speak.
class ZEKNET_API StreamScrambler {
 public:
  static constexpr int kMaxPayload = 0xFFFF;

  /// A frame's worth of bytes, taken when first needed and given back once empty, so that a quiet
  /// connection holds none. Given-back spaces wait for any connection, since the heap would hand
  /// their pages to the system and fetching them again costs more than filling them. Never
  /// zero-filled.
  class ZEKNET_API Space {
   public:
    static constexpr int kSize = 0x10010;

    Space() = default;
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;
    ~Space() { release(); }

    std::uint8_t* get() { return bytes_ ? bytes_ : take(); }
    bool isHeld() const { return bytes_ != nullptr; }
    void swap(Space& other) noexcept { std::swap(bytes_, other.bytes_); }
    void release() {
      if (bytes_) giveBack();
    }

   private:
    std::uint8_t* take();
    void giveBack();

    std::uint8_t* bytes_ = nullptr;
  };

  /// The raw connection. `read` and `write` give the number of bytes moved, 0 when none can move
  /// now, and less when the connection has ended. `describe` names the peer for the log.
  struct Link {
    std::function<int(void* buffer, int size)> read;
    std::function<int(const void* data, int size)> write;
    std::function<WideString()> describe;
  };

  struct Accepted {
    int count = 0;
    bool linkFailed = false;
  };

  /// The key that all peers share: `ZEK_SCRAMBLER_KEY`, eight hexadecimal digits that are not all
  /// zero. When the setting is malformed there is none; every new scrambler then logs that and
  /// fails in both directions.
  static std::optional<std::uint32_t> configuredKey();

  explicit StreamScrambler(Link link);
  StreamScrambler(const StreamScrambler&) = delete;
  StreamScrambler& operator=(const StreamScrambler&) = delete;

  /// Starts both directions afresh, and drops whatever they hold.
  void reset();

  /// Gives the number of bytes taken, which is short when the link stalls, or -1 when it failed.
  /// Nothing is sent before `flush`, or before a whole frame has gathered.
  int write(const void* data, int size);

  /// `write` for a caller that tries again after a failure, and so must know what was taken first.
  Accepted offer(const void* data, int size) { return take(data, size, false); }

  /// `offer` and then `flush`, with the same frames and calls of the link. The last frame leaves
  /// straight from `data` when nothing waits before it, rather than being gathered first.
  Accepted offerAndFlush(const void* data, int size) { return take(data, size, true); }

  /// Sends as much as the link takes, and gives that number of raw bytes, or -1.
  int flush();

  /// Gives verified bytes: their number, 0 while no whole frame is there, or -1.
  int read(void* buffer, int size);

  /// The bytes of the current frame that `read` has yet to give; -1 after an error.
  int available() const;

  /// Those bytes in place, after taking in the next frame when they are none and a whole frame has
  /// arrived; empty when none has, after an error and when the link failed, which `read` then
  /// reports. They stay valid until the next call that reads, skips or resets: a skip to the
  /// frame's end hands its space back for any connection to take.
  std::span<const std::uint8_t> peekFrame() {
    if (error_ || decodedStart_ == decodedEnd_) return peekNextFrame();
    return {incoming() + decodedStart_, static_cast<std::size_t>(decodedEnd_ - decodedStart_)};
  }

  /// Consumes `count` of the bytes that `peekFrame` gave, as a `read` of them would.
  void skip(int count) {
    decodedStart_ += std::clamp(count, 0, decodedEnd_ - decodedStart_);
    if (decodedStart_ == decodedEnd_) releaseDrained();
  }

  /// Whether reading has failed for good. After a wrong checksum only `reset` clears this.
  bool hasError() const { return error_; }

  /// How many raw bytes have arrived since the last `reset`.
  std::uint64_t bytesReceived() const { return bytesReceived_; }

  /// Whether a frame, or the seed, has partly arrived.
  bool isInsideFrame() const { return incomingSize_ > rawStart_; }

  /// Whether bytes that arrived wait here, decoded or not, so that reading needs no call of the
  /// link to find them.
  bool hasInputLeft() const { return decodedStart_ < decodedEnd_ || incomingSize_ > rawStart_; }

  /// Whether bytes that were written wait to be sent.
  bool hasUnsent() const { return plainSize_ > 0 || outgoingSent_ < outgoingSize_; }

  /// Asked with the frame buffer's size before one is taken for a frame that has begun to arrive,
  /// and told the negative of it once that buffer goes back. A false answer leaves the frame
  /// unread, and reading then fails for good.
  void watchFrameSpace(std::function<bool(int bytes)> watcher) {
    frameWatcher_ = std::move(watcher);
  }

 private:
  static constexpr int kSeedSize = 4;
  static constexpr int kLengthSize = 2;
  static constexpr int kChecksumSize = 4;
  static constexpr int kOverhead = kLengthSize + kChecksumSize;

  /// What one direction carries over from frame to frame.
  struct Chain {
    std::uint32_t seed = 0;
    std::uint32_t checksum = 0;
  };

  enum class Progress { kDone, kWaiting, kFailed };

  Accepted take(const void* data, int size, bool thenFlush);
  std::span<const std::uint8_t> peekNextFrame();

  std::uint32_t orDefaultKey(std::uint32_t value) const { return value != 0 ? value : defaultKey_; }
  std::uint32_t firstKey(const Chain& chain) const;
  void advance(Chain& chain, std::uint32_t checksum) const;

  void encodeFrame(const std::uint8_t* plain, int length);
  bool decodeFrame(int length, std::uint8_t* plain);
  Progress receiveFrame(std::uint8_t* destination, int room, int& delivered);
  Progress receiveUpTo(int size);
  Progress receiveIntoSpare();

  Link link_;
  std::uint32_t defaultKey_;

  Chain writing_;
  int plainSize_ = 0;
  int outgoingSize_ = 0;
  int outgoingSent_ = 0;

  Chain reading_;
  bool seedPending_ = true;
  bool error_ = false;
  /// The raw bytes that have arrived: the frame being gathered or read, and what came after it.
  int incomingSize_ = 0;
  /// Where the bytes that follow the frame being read begin; 0 while one is gathered.
  int rawStart_ = 0;
  int decodedStart_ = 0;
  int decodedEnd_ = 0;
  std::uint64_t bytesReceived_ = 0;
  /// Whether the last frame needed the space, and so the next one likely will.
  bool lastFrameLarge_ = false;
  /// Where in the space the bytes that `incoming` gives begin. Whole frames that came in one read
  /// are taken where they lie, rather than each moving all that follows it to the front.
  int spaceStart_ = 0;

  // A frame's payload follows its 2-byte length, and the first frame's also the 4-byte seed. Two
  // bytes ahead of a word boundary, both start on one, which the loops over words need for speed.
  static constexpr int kLead = 2;
  static_assert(kLead + kSeedSize + kOverhead + kMaxPayload <= Space::kSize);
  /// A small frame is gathered and encoded in buffers of the scrambler's own, so that a
  /// connection that sends small commands takes no space for them.
  static constexpr int kSmallPayload = 128;
  std::uint8_t* outgoing() { return (smallOutgoing_ ? outHead_ : outgoingSpace_.get()) + kLead; }
  std::uint8_t* plainBytes() { return plain_.isHeld() ? plain_.get() : plainHead_; }
  /// A seed, a frame's head or a small frame fits into `head_`; a larger frame needs the space.
  /// Reading asks the link for a little more than the frame needs, no more than `head_` could take
  /// back: the start of the next frame comes with it, and a short count tells that nothing else
  /// waits. After a large frame, the next frame's head and body are asked for in one read into a
  /// spare space, since a read costs much more than the bytes it moves on some systems.
  static constexpr int kHeadRoom = 126;
  static constexpr int kReadAhead = kHeadRoom;
  std::uint8_t* incoming() {
    return (incomingSpace_.isHeld() ? incomingSpace_.get() + spaceStart_ : head_) + kLead;
  }
  bool holdIncoming();
  void releaseIncoming();
  void releaseDrained();

  std::function<bool(int bytes)> frameWatcher_;

  Space plain_;
  Space outgoingSpace_;
  Space incomingSpace_;
  bool smallOutgoing_ = false;
  alignas(4) std::uint8_t head_[kLead + kHeadRoom];
  alignas(4) std::uint8_t plainHead_[kSmallPayload];
  alignas(4) std::uint8_t outHead_[kLead + kSeedSize + kOverhead + kSmallPayload];
};

}  // namespace zek
