#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "Probe.h"
#include "platform/Export.h"
#include "platform/Process.h"
#include "zek/core/Log.h"
#include "zek/core/ServiceSystem.h"

namespace probe {
namespace {

/// The exit status of a process whose fault handler waited for ever.
constexpr int kStalled = 3;
constexpr auto kStallLimit = std::chrono::seconds(20);

/// Set while a thread is inside an allocation and never leaves it: every other allocation waits,
/// as it would for the allocator's lock.
std::atomic<bool> heapHeld = false;

void* allocate(std::size_t size) noexcept {
  while (heapHeld) std::this_thread::sleep_for(std::chrono::hours(1));
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
  if (void* block = allocate(size)) return block;
  throw std::bad_alloc();
}

}  // namespace

PLATFORM_EXPORT void failBy(const std::string& way);

int faultWhileHeapHeld(const Arguments& arguments) {
  // A handler that waits would otherwise keep the test waiting too.
  std::thread([] {
    std::this_thread::sleep_for(kStallLimit);
    std::_Exit(kStalled);
  }).detach();
  zek::Log::start();
  platform::handleSignals(zek::ServiceSystem::signal, zek::ServiceSystem::signalText);

  std::thread([] {
    heapHeld = true;
    static_cast<void>(allocate(1));
  }).detach();
  while (!heapHeld) std::this_thread::yield();
  failBy(arguments.at(0));
  return 0;
}

}  // namespace probe

// Every allocation of the process, the libraries' included, comes here.
void* operator new(std::size_t size) {
  return probe::allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return probe::allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return probe::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return probe::allocate(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
