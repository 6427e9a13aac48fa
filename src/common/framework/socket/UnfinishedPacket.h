#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "zek/core/File.h"

namespace zek::wire {

class UnfinishedPacket;

/// What the unfinished packets of all the connections that share it may hold together, in memory
/// and on disk, with the frames that those connections have begun to receive. It belongs to the
/// thread that ticks those connections.
class PacketBudget {
 public:
  PacketBudget(std::int64_t memoryBound, std::int64_t diskBound)
      : memoryBound_(memoryBound), diskBound_(diskBound) {}
  PacketBudget(const PacketBudget&) = delete;
  PacketBudget& operator=(const PacketBudget&) = delete;

  std::int64_t memoryInUse() const { return memory_; }
  std::int64_t diskInUse() const { return disk_; }

 private:
  friend class UnfinishedPacket;

  /// Makes room for `packet` to hold `memory` and `disk` bytes more, by dropping the largest
  /// unfinished packets of other connections while they hold as much as it; false when `packet`
  /// holds more than any other and they still do not fit.
  bool reserve(UnfinishedPacket& packet, std::int64_t memory, std::int64_t disk);

  void enter(UnfinishedPacket& packet);
  void leave(UnfinishedPacket& packet);
  void release(std::int64_t memory, std::int64_t disk) {
    memory_ -= memory;
    disk_ -= disk;
  }

  std::int64_t memoryBound_;
  std::int64_t diskBound_;
  std::int64_t memory_ = 0;
  std::int64_t disk_ = 0;
  std::vector<UnfinishedPacket*> packets_;
};

/// The body of a packet that has partly arrived. Its first bytes stay in memory and the rest goes
/// to a temporary file of its own, so that a connection holds little memory however large the
/// packet that it announced. It belongs to the thread of its connection.
class UnfinishedPacket {
 public:
  static constexpr int kHeldInMemory = 16 << 10;

  /// What a budget says when it drops this packet to make room for another: the bound passed, in
  /// bytes, and whether it is the one for memory (or else for disk).
  using Dropped = std::function<void(std::int64_t bound, bool inMemory)>;

  UnfinishedPacket() = default;
  UnfinishedPacket(const UnfinishedPacket&) = delete;
  UnfinishedPacket& operator=(const UnfinishedPacket&) = delete;
  ~UnfinishedPacket();

  /// Shares `budget` with other packets from now on; `dropped` is told when it drops this one.
  void share(std::shared_ptr<PacketBudget> budget, Dropped dropped);

  /// Starts a body of `size` bytes. False when the budget has no room for its part in memory.
  bool start(int size);

  /// Stores the next bytes of the body, no more than `missing`. False when they could not be
  /// stored or the budget has no room; then the packet has been dropped.
  bool append(const std::uint8_t* bytes, int count);

  bool isStarted() const { return size_ > 0; }
  int size() const { return size_; }
  int missing() const { return size_ - stored_; }
  int unread() const { return stored_ - readPosition_; }
  std::int64_t held() const { return memoryHeld() + frame_ + diskHeld(); }

  /// Counts `bytes` more, or fewer when negative, of the frame buffer that the connection holds
  /// while a frame arrives. False when the budget has no room for more.
  bool holdFrame(int bytes);

  /// Whether the last failure of `start` or `append` was the budget's, and for which bound.
  struct Refusal {
    std::int64_t bound = 0;
    bool inMemory = false;
  };
  const Refusal& refusal() const { return refusal_; }

  /// Reads the whole body, once complete, from its start; gives the count, or -1 when the file
  /// fails.
  int read(void* buffer, int size);

  /// Copies what `read` would give next as far as it lies in memory, and gives its count.
  int peekInMemory(void* buffer, int size) const;

  /// Frees what the body holds, in memory and on disk. Its connection's frame stays counted.
  void drop();

 private:
  friend class PacketBudget;

  std::int64_t memoryHeld() const { return static_cast<std::int64_t>(memory_.capacity()); }
  std::int64_t diskHeld() const { return stored_ > kHeldInMemory ? stored_ - kHeldInMemory : 0; }
  bool reserve(std::int64_t memory, std::int64_t disk);
  void leave();
  void droppedFor(std::int64_t bound, bool inMemory);

  std::shared_ptr<PacketBudget> budget_;
  Dropped dropped_;
  std::size_t place_ = 0;
  bool isEntered_ = false;

  int size_ = 0;
  int stored_ = 0;
  int readPosition_ = 0;
  std::int64_t frame_ = 0;
  std::vector<std::uint8_t> memory_;
  Handle<TempFile> file_;
  Refusal refusal_;
};

}  // namespace zek::wire
