#include "zek/core/MemoryFile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "src/stream/BlockCopy.h"
#include "zek/core/Log.h"

namespace zek {

Handle<MemoryFile> MemoryFile::createInstance() {
  return new MemoryFile;
}

int MemoryFile::peek(void* buffer, int size) const {
  const int count = std::clamp(size, 0, available());
  copyBytes(buffer, bytes_.get() + position_, count);
  return count;
}

int MemoryFile::read(void* buffer, int size) {
  const int count = peek(buffer, size);
  position_ += count;
  return count;
}

int MemoryFile::write(const void* buffer, int size) {
  if (size <= 0) return 0;
  try {
    if (size > std::numeric_limits<int>::max() - position_) throw std::bad_alloc();
    if (size > capacity_ - position_) grow(position_ + size);
  } catch (const std::bad_alloc&) {
    Log::error(L"Alloc memory error!");
    return -1;
  }
  copyBytes(bytes_.get() + position_, buffer, size);
  position_ += size;
  size_ = std::max(size_, position_);
  return size;
}

void MemoryFile::grow(int size) {
  // Doubling keeps the moves of a file written a piece at a time to a constant share of its bytes.
  constexpr int kLeast = 256;
  const int capacity = std::max({size, kLeast,
                                 capacity_ <= std::numeric_limits<int>::max() / 2
                                     ? capacity_ * 2
                                     : std::numeric_limits<int>::max()});
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  copyBytes(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

int MemoryFile::setPosition(int position) {
  return position_ = std::clamp(position, 0, getArchiveSize());
}

}  // namespace zek
