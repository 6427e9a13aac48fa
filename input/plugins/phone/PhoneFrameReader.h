#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "plugins/Records.h"

namespace Corvane {

/// Gathers the frames that a phone sends, "++", a kind, a length and a body, from bytes in any
/// pieces, and decodes its samples.
class PhoneFrameReader {
 public:
  /// Takes the bytes that have arrived, and adds each whole sample frame to `samples`. True when a
  /// frame began among them, which shows that the phone is still there.
  bool Read(std::span<const std::uint8_t> bytes, SampleQueue& samples);

  /// Drops a partial frame.
  void Clear() { frame_.clear(); }

 private:
  /// The frame so far; its rest may come with later bytes.
  std::vector<std::uint8_t> frame_;
};

}  // namespace Corvane
