#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "Probe.h"
#include "platform/Export.h"
#include "platform/Process.h"
#include "support/ReplacedAllocation.h"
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
  return std::malloc(size);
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
void* test::replacedAllocation(std::size_t size) noexcept {
  return probe::allocate(size);
}
