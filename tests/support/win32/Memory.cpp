#include "support/Memory.h"

#include "platform/Process.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace test {
namespace {

/// Where the search for two free pages below 4 GiB begins, and the step between tries.
constexpr std::uintptr_t kFirstTry = 0x10000000;
constexpr std::uintptr_t kStep = 0x00100000;
constexpr std::uintptr_t kLastTry = 0xF0000000;

}  // namespace

std::size_t heapBytesInUse() {
  // The C library has a heap of its own beside the process's.
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  std::size_t bytes = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heap);
  }
  return bytes;
}

PageBeforeAHole::PageBeforeAHole() : start_(nullptr) {
  for (std::uintptr_t at = kFirstTry; !start_ && at < kLastTry; at += kStep) {
    start_ = static_cast<char*>(VirtualAlloc(reinterpret_cast<void*>(at), 2 * kSize,
                                             MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  }
  if (!start_) throw std::runtime_error("cannot allocate two pages below 4 GiB");
  DWORD before = 0;
  if (!VirtualProtect(end(), kSize, PAGE_NOACCESS, &before)) {
    VirtualFree(start_, 0, MEM_RELEASE);
    throw std::runtime_error("cannot protect a page");
  }
}

PageBeforeAHole::~PageBeforeAHole() {
  VirtualFree(start_, 0, MEM_RELEASE);
}

std::uint64_t heldMemoryBytes() {
  return platform::workingSetBytes();
}

}  // namespace test
