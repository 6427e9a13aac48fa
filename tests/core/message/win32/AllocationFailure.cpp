#include "message/AllocationFailure.h"

namespace test {

// A DLL allocates through the C++ library's own operator new, which a program cannot replace.
bool AllocationFailure::isAvailable() {
  return false;
}

AllocationFailure::~AllocationFailure() = default;

void AllocationFailure::arm(std::size_t) const {}

bool AllocationFailure::happened() const {
  return false;
}

}  // namespace test
