#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>

namespace {

TEST(Bytes, CopyFewCopiesEverySizeWholeAndNothingPastIt) {
  std::array<std::uint8_t, 200> from{};
  std::iota(from.begin(), from.end(), std::uint8_t{1});
  // Every size up to past the widest fixed move, at a few offsets, so each path's two ends and
  // the bytes on either side of the copy are seen.
  for (std::size_t offset : {0, 1, 3, 7}) {
    for (std::size_t size = 0; size <= 130; ++size) {
      std::array<std::uint8_t, 200> to{};
      platform::copyFew(to.data() + offset + 1, from.data() + offset, size);
      for (std::size_t i = 0; i < to.size(); ++i) {
        const bool copied = i > offset && i <= offset + size;
        ASSERT_EQ(to[i], copied ? from[i - 1] : 0)
            << "size " << size << " offset " << offset << " byte " << i;
      }
    }
  }
}

TEST(Bytes, CopiesAndFillsAroundTheCacheAtEverySizeAndAlignment) {
  if (!platform::hasSse()) GTEST_SKIP() << "the processor reports no SSE";
  std::array<std::uint8_t, 200> from{};
  std::iota(from.begin(), from.end(), std::uint8_t{1});
  // Sizes below, at and past one 16-byte store, at every alignment of the destination, so that
  // the head, the stores and the tail each meet the others' ends.
  for (std::size_t offset = 0; offset < 16; ++offset) {
    for (std::size_t size = 0; size <= 70; ++size) {
      alignas(16) std::array<std::uint8_t, 200> copied{}, filled{};
      platform::copyAroundCache(copied.data() + offset, from.data() + 3, size);
      platform::fillAroundCache(filled.data() + offset, 0x5A, size);
      for (std::size_t i = 0; i < copied.size(); ++i) {
        const bool inside = i >= offset && i < offset + size;
        ASSERT_EQ(copied[i], inside ? from[i - offset + 3] : 0)
            << "copy of " << size << " at " << offset << ", byte " << i;
        ASSERT_EQ(filled[i], inside ? 0x5A : 0)
            << "fill of " << size << " at " << offset << ", byte " << i;
      }
    }
  }
}

}  // namespace
