#include "support/Allocations.h"

#include <cstddef>

#include "platform/Export.h"

namespace {

thread_local int allocations = 0;

}  // namespace

namespace bench {

double allocationsPerCall(void (*work)()) {
  constexpr int kCalls = 1000;
  work();
  const int before = allocations;
  for (int call = 0; call < kCalls; ++call) work();
  return static_cast<double>(allocations - before) / kCalls;
}

}  // namespace bench

extern "C" void* __libc_malloc(std::size_t size);

/// Stands in for the C library's in the whole program, so that the libraries' calls count too.
extern "C" PLATFORM_EXPORT void* malloc(std::size_t size) noexcept {
  ++allocations;
  return __libc_malloc(size);
}
