#include "UnfinishedPacket.h"

#include <algorithm>
#include <utility>

#include "zek/core/Log.h"

namespace zek::wire {

bool PacketBudget::reserve(UnfinishedPacket& packet, std::int64_t memory, std::int64_t disk) {
  while (memory_ + memory > memoryBound_ || disk_ + disk > diskBound_) {
    const bool inMemory = memory_ + memory > memoryBound_;
    const std::int64_t bound = inMemory ? memoryBound_ : diskBound_;
    // The largest frees the most. A tie goes to the packet that grows, so that an honest packet
    // at the limit gets past those that stopped short of their end.
    UnfinishedPacket* largest = nullptr;
    for (UnfinishedPacket* other : packets_) {
      if (other != &packet && (!largest || other->held() > largest->held())) largest = other;
    }
    if (!largest || largest->held() == 0 || largest->held() < packet.held()) {
      packet.refusal_ = {bound, inMemory};
      return false;
    }
    largest->droppedFor(bound, inMemory);
  }
  memory_ += memory;
  disk_ += disk;
  return true;
}

void PacketBudget::enter(UnfinishedPacket& packet) {
  packet.place_ = packets_.size();
  packets_.push_back(&packet);
}

void PacketBudget::leave(UnfinishedPacket& packet) {
  packets_.back()->place_ = packet.place_;
  packets_[packet.place_] = packets_.back();
  packets_.pop_back();
}

UnfinishedPacket::~UnfinishedPacket() {
  holdFrame(static_cast<int>(-frame_));
  drop();
}

void UnfinishedPacket::share(std::shared_ptr<PacketBudget> budget, Dropped dropped) {
  drop();
  budget_ = std::move(budget);
  dropped_ = std::move(dropped);
}

bool UnfinishedPacket::reserve(std::int64_t memory, std::int64_t disk) {
  if (!budget_) return true;
  if (!isEntered_) {
    budget_->enter(*this);
    isEntered_ = true;
  }
  return budget_->reserve(*this, memory, disk);
}

bool UnfinishedPacket::start(int size) {
  drop();
  refusal_ = {};
  const int inMemory = std::min(size, kHeldInMemory);
  if (!reserve(inMemory, 0)) return false;
  memory_.reserve(inMemory);
  // The budget counts what was reserved, which the vector may round up.
  if (budget_ && memoryHeld() != inMemory) budget_->memory_ += memoryHeld() - inMemory;
  size_ = size;
  return true;
}

bool UnfinishedPacket::append(const std::uint8_t* bytes, int count) {
  const int intoMemory = std::clamp(kHeldInMemory - stored_, 0, count);
  memory_.insert(memory_.end(), bytes, bytes + intoMemory);
  stored_ += intoMemory;
  const int rest = count - intoMemory;
  if (rest == 0) return true;
  if (!reserve(0, rest)) {
    drop();
    return false;
  }
  if (!file_) file_ = TempFile::createTempFile();
  const bool isWritten = file_ && file_->write(bytes + intoMemory, rest) == rest;
  // Counted as stored either way, so that the budget takes back what it gave.
  stored_ += rest;
  if (isWritten) return true;
  Log::error(L"Could not keep %d bytes of a packet in a temporary file", rest);
  drop();
  return false;
}

int UnfinishedPacket::read(void* buffer, int size) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  const int count = std::clamp(stored_ - readPosition_, 0, size);
  const int fromMemory = std::clamp(static_cast<int>(memory_.size()) - readPosition_, 0, count);
  std::copy_n(memory_.data() + readPosition_, fromMemory, out);
  const int fromFile = count - fromMemory;
  if (fromFile > 0) {
    if (readPosition_ + fromMemory == kHeldInMemory && file_->setPosition(0) != 0) return -1;
    if (file_->read(out + fromMemory, fromFile) != fromFile) return -1;
  }
  readPosition_ += count;
  return count;
}

int UnfinishedPacket::peekInMemory(void* buffer, int size) const {
  const int count = std::clamp(static_cast<int>(memory_.size()) - readPosition_, 0, size);
  std::copy_n(memory_.data() + readPosition_, count, static_cast<std::uint8_t*>(buffer));
  return count;
}

bool UnfinishedPacket::holdFrame(int bytes) {
  if (bytes > 0) {
    refusal_ = {};
    if (!reserve(bytes, 0)) {
      if (frame_ == 0 && !isStarted()) leave();
      return false;
    }
  } else if (isEntered_) {
    budget_->release(-bytes, 0);
  }
  frame_ += bytes;
  if (frame_ == 0 && !isStarted()) leave();
  return true;
}

void UnfinishedPacket::drop() {
  if (isEntered_) budget_->release(memoryHeld(), diskHeld());
  size_ = stored_ = readPosition_ = 0;
  std::vector<std::uint8_t>().swap(memory_);
  file_ = nullptr;
  if (frame_ == 0) leave();
}

void UnfinishedPacket::leave() {
  if (!isEntered_) return;
  budget_->leave(*this);
  isEntered_ = false;
}

void UnfinishedPacket::droppedFor(std::int64_t bound, bool inMemory) {
  drop();
  if (dropped_) dropped_(bound, inMemory);
}

}  // namespace zek::wire
