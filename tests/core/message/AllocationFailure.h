#pragma once

#include <cstddef>

namespace test {

/// Makes one allocation of this thread fail, as when memory runs out. It works only where the
/// libraries allocate through this program's `operator new`, which Windows DLLs do not.
class AllocationFailure {
 public:
  static bool isAvailable();

  AllocationFailure() = default;
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
  ~AllocationFailure();

  /// The next allocation of `size` bytes or more that this thread makes throws `std::bad_alloc`.
  void arm(std::size_t size) const;

  /// Whether an allocation has failed since this was made.
  bool happened() const;
};

}  // namespace test
