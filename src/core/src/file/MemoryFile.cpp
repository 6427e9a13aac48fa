#include "zek/core/MemoryFile.h"

#include <algorithm>
#include <limits>
#include <new>

#include "src/stream/BlockCopy.h"
#include "zek/core/Log.h"

namespace zek {

Handle<MemoryFile> MemoryFile::createInstance() {
  return new MemoryFile;
}

int MemoryFile::peek(void* buffer, int size) const {
  const int count = std::clamp(size, 0, available());
  copyBytes(buffer, bytes_.data() + position_, count);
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
    if (size > available()) bytes_.resize(position_ + size);
  } catch (const std::bad_alloc&) {
    Log::error(L"Alloc memory error!");
    return -1;
  }
  copyBytes(bytes_.data() + position_, buffer, size);
  position_ += size;
  return size;
}

int MemoryFile::setPosition(int position) {
  return position_ = std::clamp(position, 0, getArchiveSize());
}

}  // namespace zek
