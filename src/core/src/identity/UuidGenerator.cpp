#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "zek/core/MD5.h"
#include "zek/core/Uuid.h"

namespace zek {
namespace {

using Bytes = std::array<std::uint8_t, sizeof(Uuid)>;

constexpr int kTimeBased = 1;
constexpr int kNameBased = 3;

/// In units of 100 ns since 1582-10-15. The reading is kept coarse, which leaves room to count
/// identifiers between two readings.
std::uint64_t readClock() {
  constexpr std::uint64_t kUnixEpoch = 122'192'928'000'000'000;
  constexpr std::uint64_t kUnitsPerMillisecond = 10'000;
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpoch + sinceUnixEpoch / std::chrono::milliseconds(1) * kUnitsPerMillisecond;
}

void markVersion(Uuid& id, int version) {
  id.time_hi_and_version = (id.time_hi_and_version & 0x0FFF) | version << 12;
  id.clock_seq_hi_and_reserved = (id.clock_seq_hi_and_reserved & 0x3F) | 0x80;
}

/// Between the order in memory and the network order of RFC 4122, either way.
Bytes swapTimeFields(Bytes bytes) {
  std::reverse(&bytes[0], &bytes[4]);
  std::reverse(&bytes[4], &bytes[6]);
  std::reverse(&bytes[6], &bytes[8]);
  return bytes;
}

/// Makes the time-based identifiers of this process.
class Generator {
 public:
  Generator() {
    std::random_device random;
    clockSequence_ = static_cast<std::uint16_t>(random());
    for (std::uint8_t& byte : node_.bytes) byte = static_cast<std::uint8_t>(random());
    // The multicast bit says that this is no network card's address.
    node_.bytes[0] |= 1;
  }

  Uuid next() {
    const std::lock_guard guard(mutex_);
    const std::uint64_t timestamp = nextTimestamp();
    Uuid id{
        static_cast<std::uint32_t>(timestamp),       static_cast<std::uint16_t>(timestamp >> 32),
        static_cast<std::uint16_t>(timestamp >> 48), static_cast<std::uint8_t>(clockSequence_ >> 8),
        static_cast<std::uint8_t>(clockSequence_),   node_};
    markVersion(id, kTimeBased);
    return id;
  }

 private:
  static constexpr unsigned int kMostTicks = 1024;

  std::uint64_t nextTimestamp() {
    std::uint64_t reading = readClock();
    while (reading == lastReading_ && ticksUsed_ == kMostTicks) {
      std::this_thread::yield();
      reading = readClock();
    }
    if (reading < lastReading_) ++clockSequence_;
    ticksUsed_ = reading == lastReading_ ? ticksUsed_ + 1 : 0;
    lastReading_ = reading;
    return reading + ticksUsed_;
  }

  std::mutex mutex_;
  std::uint64_t lastReading_ = 0;
  unsigned int ticksUsed_ = 0;
  std::uint16_t clockSequence_;
  uuid_node_t node_;
};

}  // namespace

int uuid_create(Uuid& out) {
  // Never destroyed, since threads may outlive the static objects.
  static Generator& generator = *new Generator;
  out = generator.next();
  return 1;
}

void uuid_create_md5_from_name(Uuid& out, const Uuid& nsid, const void* name, int length) {
  const Bytes space = swapTimeFields(std::bit_cast<Bytes>(nsid));
  Bytes digest;
  MD5Context context;
  MD5Init(&context);
  MD5Update(&context, space.data(), sizeof space);
  MD5Update(&context, name, std::max(length, 0));
  MD5Final(digest.data(), &context);

  out = std::bit_cast<Uuid>(swapTimeFields(digest));
  markVersion(out, kNameBased);
}

}  // namespace zek
