#include "zek/net/StreamScrambler.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <ranges>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Environment.h"
#include "platform/Process.h"
#include "zek/core/Log.h"
#include "zek/core/Random.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

using platform::loadLittle;
using platform::storeLittle;

constexpr std::uint32_t kKeyWhenUnset = 0x5A17C3E9;
constexpr std::size_t kKeyDigits = 8;

/// Keeps both factors of a new seed odd, and so their product above 0.
constexpr std::uint32_t kSeedMask = 0x00010001;

constexpr int kWordSize = 4;

/// Spaces that connections gave back, for any connection: enough for a busy moment, and little
/// beside the connections themselves. It keeps no more than are in use, so that what a crowd of
/// connections took goes back to the system once they have given it back.
class SpareSpaces {
 public:
  static constexpr std::size_t kLimit = 64;
  /// Kept however few are in use, for the connection that takes and gives back in turn.
  static constexpr std::size_t kFloor = 4;

  /// Never destroyed, since a static connection may still give one back at exit.
  static SpareSpaces& instance() {
    static SpareSpaces& spares = *new SpareSpaces;
    return spares;
  }

  std::uint8_t* take() {
    {
      const std::lock_guard lock(mutex_);
      ++inUse_;
      if (!spaces_.empty()) {
        const auto chosen = warmest();
        std::uint8_t* const space = chosen->space;
        spaces_.erase(chosen);
        return space;
      }
    }
    try {
      return platform::takePages(StreamScrambler::Space::kSize);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      --inUse_;
      throw;
    }
  }

  void give(std::uint8_t* space) {
    bool returnMemory = false;
    std::vector<std::uint8_t*> freed;
    {
      const std::lock_guard lock(mutex_);
      --inUse_;
      const std::size_t kept = std::min(kLimit, std::max(kFloor, inUse_));
      if (spaces_.size() < kept) {
        spaces_.push_back({space, std::this_thread::get_id()});
      } else {
        freed.push_back(space);
      }
      // When a crowd leaves, what it gave back while many were still in use goes too.
      for (; spaces_.size() > kept; spaces_.pop_back()) freed.push_back(spaces_.back().space);
      dropped_ = dropped_ || !freed.empty();
      // The heap keeps what it was given back until it is told to let go.
      returnMemory = inUse_ == 0 && std::exchange(dropped_, false);
    }
    for (std::uint8_t* block : freed) platform::givePages(block);
    if (returnMemory) platform::returnFreeMemory();
  }

 private:
  struct Spare {
    std::uint8_t* space;
    std::thread::id giver;
  };

  /// The last space that this thread gave back, else the last of all. A thread that gives a space
  /// back and takes one soon after, as a stream does for every frame, finds its bytes still in its
  /// processor's cache, where another thread's would first have to come over from its processor.
  std::vector<Spare>::iterator warmest() {
    const auto mine =
        std::ranges::find(spaces_ | std::views::reverse, std::this_thread::get_id(), &Spare::giver);
    return std::prev(mine != spaces_.rend() ? mine.base() : spaces_.end());
  }

  std::mutex mutex_;
  std::vector<Spare> spaces_;
  std::size_t inUse_ = 0;
  bool dropped_ = false;
};

/// The bytes behind a payload's last whole word, as a number.
std::uint32_t tailValue(const std::uint8_t* tail, int size) {
  std::uint8_t word[kWordSize] = {};
  std::memcpy(word, tail, size);
  return loadLittle<std::uint32_t>(word);
}

void applyKey(std::uint8_t* word, std::uint32_t key) {
  storeLittle(word, loadLittle<std::uint32_t>(word) ^ key);
}

}  // namespace

std::uint8_t* StreamScrambler::Space::take() {
  bytes_ = SpareSpaces::instance().take();
  return bytes_;
}

void StreamScrambler::Space::giveBack() {
  SpareSpaces::instance().give(std::exchange(bytes_, nullptr));
}

std::optional<std::uint32_t> StreamScrambler::configuredKey() {
  const auto text = platform::getEnvironment("ZEK_SCRAMBLER_KEY");
  if (!text) return kKeyWhenUnset;

  std::uint32_t key = 0;
  const char* const end = text->data() + text->size();
  const bool wellFormed =
      text->size() == kKeyDigits && std::from_chars(text->data(), end, key, 16).ptr == end;
  return wellFormed && key != 0 ? std::optional(key) : std::nullopt;
}

StreamScrambler::StreamScrambler(Link link)
    : link_(std::move(link)), defaultKey_(configuredKey().value_or(0)) {
  reset();
  if (error_) Log::error(L"ZEK_SCRAMBLER_KEY must be 8 hexadecimal digits, not all of them 0.");
}

void StreamScrambler::reset() {
  plain_.release();
  outgoingSpace_.release();
  smallOutgoing_ = false;
  releaseIncoming();
  writing_ = reading_ = {};
  plainSize_ = outgoingSize_ = outgoingSent_ = 0;
  incomingSize_ = rawStart_ = decodedStart_ = decodedEnd_ = 0;
  bytesReceived_ = 0;
  lastFrameLarge_ = false;
  seedPending_ = true;
  error_ = defaultKey_ == 0;
}

int StreamScrambler::write(const void* data, int size) {
  const Accepted accepted = offer(data, size);
  return accepted.linkFailed ? -1 : accepted.count;
}

StreamScrambler::Accepted StreamScrambler::take(const void* data, int size, bool thenFlush) {
  if (defaultKey_ == 0) return {.linkFailed = true};
  Accepted accepted;
  int& taken = accepted.count;
  while (taken < size) {
    const int count = std::min(size - taken, kMaxPayload - plainSize_);
    const std::uint8_t* const piece = static_cast<const std::uint8_t*>(data) + taken;
    taken += count;
    const bool canLeave = outgoingSent_ == outgoingSize_;
    if (count == kMaxPayload && canLeave) {
      // A whole frame that can leave at once need not be gathered first.
      encodeFrame(piece, count);
    } else if (thenFlush && canLeave && plainSize_ == 0) {
      // Nor need the last piece, which would be gathered alone only for the flush to encode it.
      encodeFrame(piece, count);
      break;
    } else {
      if (!plain_.isHeld() && plainSize_ + count > kSmallPayload) {
        std::memcpy(plain_.get(), plainHead_, plainSize_);
      }
      std::memcpy(plainBytes() + plainSize_, piece, count);
      plainSize_ += count;
      if (plainSize_ < kMaxPayload) break;
    }
    const int sent = flush();
    if (sent <= 0) {
      accepted.linkFailed = sent < 0;
      break;
    }
  }
  if (thenFlush && flush() < 0) accepted.linkFailed = true;
  return accepted;
}

int StreamScrambler::flush() {
  if (defaultKey_ == 0) return -1;
  int total = 0;
  while (outgoingSent_ < outgoingSize_ || plainSize_ > 0) {
    if (outgoingSent_ == outgoingSize_) {
      encodeFrame(plainBytes(), std::exchange(plainSize_, 0));
      plain_.release();
    }
    const int count = link_.write(outgoing() + outgoingSent_, outgoingSize_ - outgoingSent_);
    if (count < 0) return -1;
    if (count == 0) break;
    outgoingSent_ += count;
    total += count;
  }
  if (outgoingSent_ == outgoingSize_) outgoingSpace_.release();
  return total;
}

int StreamScrambler::read(void* buffer, int size) {
  if (error_) return -1;
  auto* const out = static_cast<std::uint8_t*>(buffer);
  int total = 0;
  while (total < size) {
    if (decodedStart_ == decodedEnd_) {
      int delivered = 0;
      const Progress progress = receiveFrame(out + total, size - total, delivered);
      if (progress == Progress::kFailed && total == 0) return -1;
      if (progress != Progress::kDone) break;
      total += delivered;
      continue;
    }
    const int count = std::min(size - total, decodedEnd_ - decodedStart_);
    std::memcpy(out + total, incoming() + decodedStart_, count);
    decodedStart_ += count;
    total += count;
    releaseDrained();
  }
  return total;
}

int StreamScrambler::available() const {
  return error_ ? -1 : decodedEnd_ - decodedStart_;
}

std::span<const std::uint8_t> StreamScrambler::peekNextFrame() {
  while (!error_ && decodedStart_ == decodedEnd_) {
    // Without room to take it, a frame is decoded in the frame buffer.
    int delivered = 0;
    if (receiveFrame(nullptr, 0, delivered) != Progress::kDone) return {};
  }
  return error_ ? std::span<const std::uint8_t>() : peekFrame();
}

std::uint32_t StreamScrambler::firstKey(const Chain& chain) const {
  return orDefaultKey(orDefaultKey(chain.checksum) * chain.seed);
}

void StreamScrambler::advance(Chain& chain, std::uint32_t checksum) const {
  chain = {orDefaultKey(chain.seed * chain.seed + checksum), checksum};
}

void StreamScrambler::encodeFrame(const std::uint8_t* plain, int length) {
  smallOutgoing_ = length <= kSmallPayload;
  if (smallOutgoing_) outgoingSpace_.release();
  std::uint8_t* out = outgoing();
  if (writing_.seed == 0) {
    writing_.seed = (rand() | kSeedMask) * (getTimeTick() | kSeedMask);
    storeLittle(out, writing_.seed);
    out += kSeedSize;
  }
  storeLittle(out, static_cast<std::uint16_t>(length));
  out += kLengthSize;

  const int tailSize = length % kWordSize;
  const int tailStart = length - tailSize;
  std::uint32_t key = firstKey(writing_);
  std::uint32_t sum = writing_.checksum;
  // Unrolled by four, the loop's own counting weighs less beside the multiplication, and the test
  // for a key of 0, which comes true every thirty words or so, gets a branch of its own for each
  // word position, which the processor predicts apart.
#pragma GCC unroll 4
  for (int i = 0; i < tailStart; i += kWordSize) {
    const auto word = loadLittle<std::uint32_t>(plain + i);
    storeLittle(out + i, word ^ key);
    sum += word;
    key = orDefaultKey(word * key);
  }

  std::memcpy(out + tailStart, plain + tailStart, tailSize);
  sum += tailValue(plain + tailStart, tailSize);
  storeLittle(out + length, sum);
  // The last key covers the tail and the start of the checksum. Peers leave the rest of it plain.
  applyKey(out + tailStart, key);

  advance(writing_, sum);
  outgoingSent_ = 0;
  outgoingSize_ = static_cast<int>(out - outgoing()) + length + kChecksumSize;
}

/// `plain` may be the payload itself.
bool StreamScrambler::decodeFrame(int length, std::uint8_t* plain) {
  std::uint8_t* const payload = incoming() + kLengthSize;
  const int tailSize = length % kWordSize;
  const int tailStart = length - tailSize;
  std::uint32_t key = firstKey(reading_);
  std::uint32_t sum = reading_.checksum;
  // Unrolled for the same reason as the loop in encodeFrame.
#pragma GCC unroll 4
  for (int i = 0; i < tailStart; i += kWordSize) {
    const std::uint32_t word = loadLittle<std::uint32_t>(payload + i) ^ key;
    storeLittle(plain + i, word);
    sum += word;
    key = orDefaultKey(word * key);
  }

  applyKey(payload + tailStart, key);
  if (plain != payload) std::memcpy(plain + tailStart, payload + tailStart, tailSize);
  sum += tailValue(payload + tailStart, tailSize);
  if (sum != loadLittle<std::uint32_t>(payload + length)) return false;
  advance(reading_, sum);
  return true;
}

/// A frame that fits into `room` is decoded straight into `destination`, which spares a copy, and
/// its length is `delivered`. Otherwise its bytes wait in the frame buffer. Inlined with the step
/// below into the callers, since the read that waits on the system lies at their depth, and each
/// frame that waits over a system call costs a mispredicted return after it.
[[gnu::always_inline]] inline StreamScrambler::Progress StreamScrambler::receiveFrame(
    std::uint8_t* destination, int room, int& delivered) {
  if (seedPending_) {
    if (const Progress seed = receiveUpTo(kSeedSize); seed != Progress::kDone) return seed;
    reading_.seed = loadLittle<std::uint32_t>(incoming());
    seedPending_ = false;
    rawStart_ = kSeedSize;
    releaseDrained();
  }

  if (lastFrameLarge_ && incomingSize_ < kOverhead && !incomingSpace_.isHeld()) {
    if (const Progress head = receiveIntoSpare(); head != Progress::kDone) return head;
  }
  if (const Progress head = receiveUpTo(kOverhead); head != Progress::kDone) return head;
  const int length = loadLittle<std::uint16_t>(incoming());
  lastFrameLarge_ = kOverhead + length > kHeadRoom;
  if (const Progress rest = receiveUpTo(kOverhead + length); rest != Progress::kDone) return rest;
  rawStart_ = kOverhead + length;

  const bool fits = length <= room;
  // An empty frame is skipped unchecked.
  if (length > 0 && !decodeFrame(length, fits ? destination : incoming() + kLengthSize)) {
    error_ = true;
    Log::error(L"Data CRC Error! (%s)", link_.describe().getBuffer());
    return Progress::kFailed;
  }
  delivered = fits ? length : 0;
  decodedStart_ = kLengthSize;
  decodedEnd_ = fits ? kLengthSize : kLengthSize + length;
  releaseDrained();
  return Progress::kDone;
}

bool StreamScrambler::holdIncoming() {
  if (incomingSpace_.isHeld()) return true;
  if (frameWatcher_ && !frameWatcher_(Space::kSize)) {
    error_ = true;
    return false;
  }
  std::memcpy(incomingSpace_.get(), head_, kLead + incomingSize_);
  return true;
}

void StreamScrambler::releaseIncoming() {
  if (!incomingSpace_.isHeld()) return;
  incomingSpace_.release();
  spaceStart_ = 0;
  if (frameWatcher_) frameWatcher_(-Space::kSize);
}

/// Once the frame read is drained, what came after it moves to the front, and into `head_` when
/// it fits, which frees the space. A frame that is still being gathered stays where it is, and so
/// does a whole frame in the space: a read into the space can bring thousands of small ones, and
/// moving the rest forward after each would cost as much as all of them together.
void StreamScrambler::releaseDrained() {
  if (decodedStart_ != decodedEnd_ || (rawStart_ == 0 && incomingSize_ > 0)) return;
  const int rest = incomingSize_ - rawStart_;
  std::uint8_t* const next = incoming() + rawStart_;
  if (incomingSpace_.isHeld() && rest <= kHeadRoom) {
    std::memcpy(head_ + kLead, next, rest);
    releaseIncoming();
  } else if (incomingSpace_.isHeld() && rest >= kOverhead &&
             kOverhead + loadLittle<std::uint16_t>(next) <= rest) {
    // A whole frame follows, read with others in one call: it is taken where it lies.
    spaceStart_ += rawStart_;
  } else if (rest > 0) {
    spaceStart_ = 0;
    std::memmove(incoming(), next, rest);
  }
  incomingSize_ = rest;
  rawStart_ = 0;
}

/// After a large frame the next is read with its head in one call, into a spare space that is held
/// for the read alone: the frame's own space is asked for only once its bytes are there and its
/// size is known. What fits into `head_` goes there, and the spare straight back. Bytes of small
/// frames that do not fit keep the space as a large frame would, until they have been drained.
StreamScrambler::Progress StreamScrambler::receiveIntoSpare() {
  Space spare;
  std::uint8_t* const bytes = spare.get();
  std::memcpy(bytes, head_, kLead + incomingSize_);
  const int count = link_.read(bytes + kLead + incomingSize_, Space::kSize - kLead - incomingSize_);
  if (count <= 0) return count < 0 ? Progress::kFailed : Progress::kWaiting;
  incomingSize_ += count;
  bytesReceived_ += count;
  if (incomingSize_ <= kHeadRoom) {
    std::memcpy(head_ + kLead, bytes + kLead, incomingSize_);
    return Progress::kDone;
  }
  if (frameWatcher_ && !frameWatcher_(Space::kSize)) {
    error_ = true;
    return Progress::kFailed;
  }
  incomingSpace_.swap(spare);
  return Progress::kDone;
}

[[gnu::always_inline]] inline StreamScrambler::Progress StreamScrambler::receiveUpTo(int size) {
  if (size > kHeadRoom && !holdIncoming()) return Progress::kFailed;
  const int room = incomingSpace_.isHeld() ? Space::kSize - kLead - spaceStart_ : kHeadRoom;
  while (incomingSize_ < size) {
    const int wanted = std::min(room, size + kReadAhead) - incomingSize_;
    const int count = link_.read(incoming() + incomingSize_, wanted);
    if (count <= 0) return count < 0 ? Progress::kFailed : Progress::kWaiting;
    incomingSize_ += count;
    bytesReceived_ += count;
  }
  return Progress::kDone;
}

}  // namespace zek
