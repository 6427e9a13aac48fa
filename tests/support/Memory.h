#pragma once

#include <cstddef>
#include <cstdint>

namespace test {

/// The bytes that the program's live heap blocks hold, the libraries' included.
std::size_t heapBytesInUse();

/// A readable page followed by one that cannot be read, below 4 GiB so that a 32-bit word can
/// point into it.
class PageBeforeAHole {
 public:
  static constexpr std::size_t kSize = 4096;

  PageBeforeAHole();
  PageBeforeAHole(const PageBeforeAHole&) = delete;
  PageBeforeAHole& operator=(const PageBeforeAHole&) = delete;
  ~PageBeforeAHole();

  /// The first byte that cannot be read; the `kSize` bytes before it can be.
  char* end() const { return start_ + kSize; }

 private:
  char* start_;
};

/// What this process holds of memory: its resident bytes, or under a sanitizer, which keeps freed
/// blocks resident for a while to catch late uses, `heapBytesInUse`.
std::uint64_t heldMemoryBytes();

}  // namespace test
