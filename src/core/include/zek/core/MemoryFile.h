#pragma once

#include <cstdint>
#include <vector>

#include "zek/core/Archive.h"

namespace zek {

/// A file in memory. Writing at its end makes it grow, and its position never passes that end.
class ZEKCORE_API MemoryFile : public Archive {
 public:
  static Handle<MemoryFile> createInstance();

  int available() const override { return getArchiveSize() - position_; }
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;
  int getArchiveSize() const override { return static_cast<int>(bytes_.size()); }
  int getPosition() const override { return position_; }
  int setPosition(int position) override;

 protected:
  MemoryFile() = default;

 private:
  std::vector<std::uint8_t> bytes_;
  int position_ = 0;
};

}  // namespace zek
