#include "support/Memory.h"

#include <sys/mman.h>

#include <stdexcept>

namespace test {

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

}  // namespace test
