#include "platform/Process.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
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

// Memory that cannot be written is refused, and the refusal leaves errno as the caller had it.
TEST(Process, PreparesReadOnlyMemoryWithoutAFaultOrAnError) {
  static constexpr auto kFixed = [] {
    std::array<std::uint8_t, std::size_t{1} << 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
  }();
  errno = EAGAIN;
  platform::prepareForWriting(const_cast<std::uint8_t*>(kFixed.data()), kFixed.size());
  EXPECT_EQ(errno, EAGAIN);
  for (std::size_t i = 0; i < kFixed.size(); ++i) {
    ASSERT_EQ(kFixed[i], static_cast<std::uint8_t>(i % 251)) << i;
  }
}

}  // namespace
