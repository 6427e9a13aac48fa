#pragma once

#include <cstddef>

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

}  // namespace test
