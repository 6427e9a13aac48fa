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

}  // namespace
