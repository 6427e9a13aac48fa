#include <cstddef>

#include "support/Ratio.h"
#include "zek/core/MemoryStream.h"

namespace {

thread_local int allocations = 0;

double allocationsPerCall(void (*work)()) {
  constexpr int kCalls = 1000;
  work();
  const int before = allocations;
  for (int call = 0; call < kCalls; ++call) work();
  return static_cast<double>(allocations - before) / kCalls;
}

void copyString() {
  static const zek::WideString text = L"A text that is too long for any small-string buffer";
  const zek::WideString copy = text;
  zek::WideString assigned;
  assigned = copy;
}

void useShortStream() {
  char bytes[300] = {};
  const auto stream = zek::MemoryStream::createInstance();
  stream->write(bytes, sizeof bytes);
  stream->read(bytes, sizeof bytes);
}

const bench::Ratio stringCopy("String: allocations / copy", bench::atMost(0),
                              [] { return allocationsPerCall(copyString); });

const bench::Ratio shortStream("MemoryStream: allocations, its own included / stream of 300 bytes",
                               bench::atMost(2), [] { return allocationsPerCall(useShortStream); });

}  // namespace

extern "C" void* __libc_malloc(std::size_t size);

/// Stands in for the C library's in the whole program, so that the libraries' calls count too.
extern "C" PLATFORM_EXPORT void* malloc(std::size_t size) noexcept {
  ++allocations;
  return __libc_malloc(size);
}
