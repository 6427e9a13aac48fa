#include "support/Memory.h"

#include <sys/mman.h>

#include <malloc.h>

#include <stdexcept>

#include "platform/Process.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers keep a heap of their own, and say this of it; their run time has no header here.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test {

std::size_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

PageBeforeAHole::PageBeforeAHole() {
  void* const pages = mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (pages == MAP_FAILED) throw std::runtime_error("cannot map two pages");
  start_ = static_cast<char*>(pages);
  if (mprotect(end(), kSize, PROT_NONE) != 0) {
    munmap(start_, 2 * kSize);
    throw std::runtime_error("cannot protect a page");
  }
}

PageBeforeAHole::~PageBeforeAHole() {
  munmap(start_, 2 * kSize);
}

std::uint64_t heldMemoryBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return heapBytesInUse();
#else
  return platform::workingSetBytes();
#endif
}

}  // namespace test
