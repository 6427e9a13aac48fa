#include "support/Allocations.h"

#include <atomic>
#include <cstddef>

#include "platform/Export.h"

namespace {

thread_local int allocations = 0;
std::atomic<int> allAllocations = 0;

template <class Counter>
double perCall(void (*work)(), const Counter& counter) {
  constexpr int kCalls = 1000;
  work();
  const int before = counter;
  for (int call = 0; call < kCalls; ++call) work();
  return static_cast<double>(counter - before) / kCalls;
}

}  // namespace

namespace bench {

double allocationsPerCall(void (*work)()) {
  return perCall(work, allocations);
}

double allocationsPerCallOnAnyThread(void (*work)()) {
  return perCall(work, allAllocations);
}

}  // namespace bench

extern "C" void* __libc_malloc(std::size_t size);

/// Stands in for the C library's in the whole program, so that the libraries' calls count too.
extern "C" PLATFORM_EXPORT void* malloc(std::size_t size) noexcept {
  ++allocations;
  ++allAllocations;
  return __libc_malloc(size);
}
