#include "support/Allocations.h"

#include <atomic>
#include <cstddef>

#include "platform/Export.h"

namespace {

thread_local int allocations = 0;
std::atomic<int> allAllocations = 0;
/// Set only while a count is taken: the locked increment of the count of every thread costs a
/// small allocation about a third of its time, which the rows that measure speed must not pay.
std::atomic<bool> counting = false;

template <class Counter>
double perCall(void (*work)(), const Counter& counter) {
  constexpr int kCalls = 1000;
  work();
  counting = true;
  const int before = counter;
  for (int call = 0; call < kCalls; ++call) work();
  const int after = counter;
  counting = false;
  return static_cast<double>(after - before) / kCalls;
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
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);

namespace {

void noteAllocation() {
  if (counting.load(std::memory_order_relaxed)) {
    ++allocations;
    ++allAllocations;
  }
}

}  // namespace

/// These stand in for the C library's in the whole program, so that the libraries' calls count
/// too. A block grown or shrunk counts as one allocation: the call goes into the heap, and a block
/// that grows may move.
extern "C" PLATFORM_EXPORT void* malloc(std::size_t size) noexcept {
  noteAllocation();
  return __libc_malloc(size);
}

extern "C" PLATFORM_EXPORT void* calloc(std::size_t count, std::size_t size) noexcept {
  noteAllocation();
  return __libc_calloc(count, size);
}

extern "C" PLATFORM_EXPORT void* realloc(void* block, std::size_t size) noexcept {
  if (block == nullptr) return malloc(size);
  if (size > 0) noteAllocation();
  return __libc_realloc(block, size);
}
