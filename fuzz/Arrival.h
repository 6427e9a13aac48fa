#pragma once

#include <algorithm>
#include <cstddef>

#include "Bytes.h"
#include "zek/core/Stream.h"

namespace fuzz {

/// A source that never blocks and gives its bytes in pieces, as a connection does: each piece is at
/// most `step` bytes, and between two pieces there is a moment when nothing has arrived. It fails
/// once the bytes are used up.
class Arrival final : public zek::Input {
 public:
  Arrival(Bytes bytes, int step) : bytes_(bytes), step_(std::max(step, 1)) {}

  /// The next call to `available`, `peek` or `read` sees the next piece.
  void next() {
    paused_ = false;
    arrived_ = std::min(bytes_.size(), taken_ + step_);
  }
  bool isUsedUp() const { return taken_ == bytes_.size(); }

  int available() const override {
    if (isUsedUp()) return -1;
    return paused_ ? 0 : static_cast<int>(arrived_ - taken_);
  }
  int peek(void* buffer, int size) const override {
    const int count = std::min(size, available());
    if (count > 0) std::copy_n(&bytes_[taken_], count, static_cast<std::uint8_t*>(buffer));
    return count;
  }
  int read(void* buffer, int size) override {
    const int count = peek(buffer, size);
    taken_ += std::max(count, 0);
    if (taken_ == arrived_) paused_ = true;
    return count;
  }

 private:
  Bytes bytes_;
  std::size_t step_;
  std::size_t taken_ = 0;
  std::size_t arrived_ = 0;
  bool paused_ = true;
};

}  // namespace fuzz
