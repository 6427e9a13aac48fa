#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Bytes.h"
#include "zek/core/Time.h"
#include "zek/net/UdpServer.h"

namespace zek {

/// One package of the UDP server, to be built, or read where it lies. Every package starts with a
/// header word (the type in its top five bits, the length after these four bytes in the rest) and
/// an Internet checksum; connection packages go on with the ids of both ends and the sender's tick.
/// All is little-endian, but for the address inside a relay package.
class UdpServer::Package {
 public:
  enum Type : int {
    kConnect = 1,
    kAnswer,
    kData,
    kClose,
    kKeepAlive,
    kReset,
    kProbe = 8,
    kBroadcast,
    kRelay,
    kUserData,
  };

  static constexpr int kHeadSize = 4;
  static constexpr int kSessionSize = 12;
  static constexpr int kHandshakeSize = 44;
  static constexpr int kResetSize = 28;
  static constexpr int kRelayHeadSize = 26;
  /// A relay package around the largest package that may be relayed.
  static constexpr int kMaxSize = 1372;
  static constexpr int kMaxData = 1334;
  static constexpr int kMaxInner = 1346;

  // Where the fields lie.
  static constexpr int kSenderId = 4;
  static constexpr int kReceiverId = 6;
  static constexpr int kTick = 8;
  static constexpr int kFirstUuid = 12;
  static constexpr int kSecondUuid = 28;
  static constexpr int kRelayTarget = 4;
  static constexpr int kRelayHost = 20;
  static constexpr int kRelayPort = 24;

  /// Reads the package at `bytes`, which must stay put meanwhile.
  Package(const std::uint8_t* bytes, int size)
      : bytes_(const_cast<std::uint8_t*>(bytes)), size_(size) {}

  /// A package of that type and size, zero but for its header word.
  Package(Type type, int size) : bytes_(storage_), size_(size) {
    std::memset(storage_, 0, size);
    put16(0, static_cast<std::uint16_t>(type << 11 | (size - kHeadSize)));
  }

  /// A connection package between these ids, stamped with the time.
  Package(Type type, int size, std::uint16_t sender, std::uint16_t receiver) : Package(type, size) {
    put16(kSenderId, sender);
    put16(kReceiverId, receiver);
    put32(kTick, getTimeTick());
  }

  /// A data package between these ids, stamped with the time, that carries `count` bytes of
  /// `data`; only the fields before them are cleared first.
  Package(std::uint16_t sender, std::uint16_t receiver, const void* data, int count)
      : bytes_(storage_), size_(kSessionSize + count) {
    std::memset(storage_, 0, kSessionSize);
    put16(0, static_cast<std::uint16_t>(kData << 11 | (size_ - kHeadSize)));
    put16(kSenderId, sender);
    put16(kReceiverId, receiver);
    put32(kTick, getTimeTick());
    putBytes(kSessionSize, data, count);
  }

  /// A copy of a package that was built has bytes of its own; one that reads a package reads the
  /// same.
  Package(const Package& other)
      : bytes_(other.owns() ? storage_ : other.bytes_), size_(other.size_) {
    if (other.owns()) std::memcpy(storage_, other.storage_, size_);
  }
  Package& operator=(const Package&) = delete;

  /// The smallest size of a package of that type, or 0 for a type that nobody builds.
  static int leastSize(int type) {
    switch (type) {
      case kConnect:
      case kAnswer:
        return kHandshakeSize;
      case kData:
      case kClose:
      case kKeepAlive:
        return kSessionSize;
      case kReset:
        return kResetSize;
      case kRelay:
        return kRelayHeadSize;
      case kProbe:
      case kBroadcast:
      case kUserData:
        return kHeadSize;
      default:
        return 0;
    }
  }

  /// Summing the words of a good package, checksum included, gives all ones: this gives 0 then.
  /// Ones' complement sums agree whatever the width of the words added (a carry out of one half
  /// comes back into the other), so eight bytes are added at a time, into two sums that do not
  /// wait for each other, the carries out of their tops counted and added back, and all folded at
  /// the end.
  static std::uint16_t checksum(const std::uint8_t* bytes, int size) {
    std::uint64_t sums[2] = {};
    std::uint64_t rest = 0;
    const auto add = [&](std::uint64_t& sum, int at) {
      const std::uint64_t word = platform::loadLittle<std::uint64_t>(bytes + at);
      sum += word;
      rest += sum < word;
    };
    int i = 0;
    for (; i + 16 <= size; i += 16) {
      add(sums[0], i);
      add(sums[1], i + 8);
    }
    if (i + 8 <= size) {
      add(sums[0], i);
      i += 8;
    }
    if (i + 4 <= size) {
      rest += platform::loadLittle<std::uint32_t>(bytes + i);
      i += 4;
    }
    if (i + 2 <= size) {
      rest += platform::loadLittle<std::uint16_t>(bytes + i);
      i += 2;
    }
    if (i < size) rest += bytes[i];
    std::uint64_t folded = rest;
    for (const std::uint64_t sum : sums) folded += (sum & 0xFFFFFFFF) + (sum >> 32);
    while (folded >> 16) folded = (folded & 0xFFFF) + (folded >> 16);
    return static_cast<std::uint16_t>(~folded);
  }

  int type() const { return get16(0) >> 11; }
  /// What the header word says, which need not be what arrived.
  int length() const { return get16(0) & 0x7FF; }
  int size() const { return size_; }
  const std::uint8_t* bytes() const { return bytes_; }
  std::uint8_t* bytes() { return bytes_; }

  std::uint16_t sender() const { return get16(kSenderId); }
  std::uint16_t receiver() const { return get16(kReceiverId); }
  std::uint32_t tick() const { return platform::loadLittle<std::uint32_t>(bytes_ + kTick); }

  std::uint16_t get16(int offset) const {
    return platform::loadLittle<std::uint16_t>(bytes_ + offset);
  }
  Uuid uuid(int offset) const {
    Uuid id;
    std::memcpy(&id, bytes_ + offset, sizeof id);
    return id;
  }

  void put16(int offset, std::uint16_t value) { platform::storeLittle(bytes_ + offset, value); }
  void put32(int offset, std::uint32_t value) { platform::storeLittle(bytes_ + offset, value); }
  void putUuid(int offset, const Uuid& id) { std::memcpy(bytes_ + offset, &id, sizeof id); }
  void putBytes(int offset, const void* data, int size) {
    std::memcpy(bytes_ + offset, data, size);
  }

 private:
  bool owns() const { return bytes_ == storage_; }

  static_assert(sizeof(Uuid) == 16);

  std::uint8_t* bytes_;
  int size_;
  std::uint8_t storage_[kMaxSize];
};

/// A socket address as a number, to key tables by: the IPv4 address above the port.
inline std::uint64_t addressKey(const SocketAddress& address) {
  return std::uint64_t{platform::loadBig<std::uint32_t>(address.host().bytes.data())} << 16 |
         address.port();
}

}  // namespace zek
