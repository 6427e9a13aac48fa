#include "message/AllocationFailure.h"

#include <cstdlib>
#include <limits>
#include <new>

#include "support/ReplacedAllocation.h"

namespace test {
namespace {

constexpr std::size_t kDisarmed = std::numeric_limits<std::size_t>::max();

thread_local std::size_t failingSize = kDisarmed;
thread_local bool failed = false;

}  // namespace

bool AllocationFailure::isAvailable() {
  return true;
}

AllocationFailure::~AllocationFailure() {
  failingSize = kDisarmed;
  failed = false;
}

void AllocationFailure::arm(std::size_t size) const {
  failingSize = size;
}

bool AllocationFailure::happened() const {
  return failed;
}

}  // namespace test

// An armed failure takes the first allocation of its size or more.
void* test::replacedAllocation(std::size_t size) noexcept {
  if (size < failingSize) return std::malloc(size);
  failingSize = kDisarmed;
  failed = true;
  return nullptr;
}
