#include "platform/Process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// The request backs pages, and must leave what they hold alone, the partial pages at its ends too.
TEST(Process, PreparesMemoryForWritingWithoutChangingIt) {
  constexpr std::size_t kSize = 3 << 20;
  const auto bytes = std::make_unique<std::uint8_t[]>(kSize);
  for (std::size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  platform::prepareForWriting(bytes.get() + 5, kSize - 9);
  platform::prepareForWriting(bytes.get() + 1, 2);
  platform::prepareForWriting(bytes.get(), 0);
  for (std::size_t i = 0; i < kSize; ++i) {
    ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7 + 1)) << i;
  }
}

}  // namespace
