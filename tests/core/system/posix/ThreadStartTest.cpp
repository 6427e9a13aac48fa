#include <dlfcn.h>
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <semaphore>
#include <utility>

#include "platform/Export.h"
#include "zek/core/Thread.h"

namespace {

/// Set to hold back the next thread that the process makes until `released` is signalled.
std::atomic<bool> holdNextThread = false;
std::atomic<int> threadsHeld = 0;
std::counting_semaphore<> released(0);

struct HeldStart {
  void* (*routine)(void*);
  void* argument;
};

void* startWhenReleased(void* held) {
  const HeldStart start = *static_cast<HeldStart*>(held);
  delete static_cast<HeldStart*>(held);
  released.acquire();
  return start.routine(start.argument);
}

}  // namespace

/// Every thread of the test program starts here, and so the test can hold one back, as a system
/// under load would.
extern "C" PLATFORM_EXPORT int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                              void* (*routine)(void*), void* argument) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  if (!holdNextThread.exchange(false)) return create(thread, attributes, routine, argument);
  ++threadsHeld;
  return create(thread, attributes, startWhenReleased, new HeldStart{routine, argument});
}

namespace zek {
namespace {

struct Sleeper : System {
  void onTick(unsigned int) override { sleep(Semaphore::kForever); }
};

TEST(ThreadStart, LeavesTheThreadToOthersWhileItWaitsForItsThread) {
  const Handle<Thread> thread = Thread::createInstance();
  const Handle<Sleeper> system = new Sleeper;
  for (int round = 1; round <= 2; ++round) {
    const int heldBefore = threadsHeld;
    auto starting = std::async(std::launch::async, [&] {
      holdNextThread = true;
      return thread->start(system);
    });
    while (threadsHeld == heldBefore) std::this_thread::yield();

    // Another thread asks for its state, and tries to start another system on it.
    const Handle<Sleeper> other = new Sleeper;
    auto asking = std::async(std::launch::async,
                             [&] { return std::pair(thread->getSystem(), thread->start(other)); });
    EXPECT_EQ(asking.wait_for(std::chrono::seconds(10)), std::future_status::ready) << round;

    released.release();
    EXPECT_TRUE(starting.get()) << round;
    const auto [itsSystem, otherStarted] = asking.get();
    EXPECT_EQ(itsSystem.get(), system.get()) << round;
    EXPECT_FALSE(otherStarted) << round;
    EXPECT_EQ(other->getState(), System::kNotLoaded);
    thread->shutdown();
    EXPECT_EQ(system->getState(), System::kNotLoaded);
  }
}

}  // namespace
}  // namespace zek
