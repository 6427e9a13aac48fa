#pragma once

#include <cstdint>
#include <memory>

#include "zek/core/Archive.h"

namespace zek {

/// A file in memory. Writing at its end makes it grow, and its position never passes that end.
///
/// Its bytes lie in one run of memory, so that any read or write is a single copy; the run doubles
/// when it must grow, which moves each byte a small constant number of times on average.
class ZEKCORE_API MemoryFile : public Archive {
 public:
  static Handle<MemoryFile> createInstance();

  int available() const override { return getArchiveSize() - position_; }
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;
  int getArchiveSize() const override { return size_; }
  int getPosition() const override { return position_; }
  int setPosition(int position) override;

 protected:
  MemoryFile() = default;

 private:
  /// Moves the bytes to a block of at least `size` bytes, and at least twice the size of the last.
  void grow(int size);

  std::unique_ptr<std::uint8_t[]> bytes_;
  int size_ = 0;
  int capacity_ = 0;
  int position_ = 0;
};

}  // namespace zek
