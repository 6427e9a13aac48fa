#include "zek/core/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <type_traits>
#include <vector>

#include "support/Wait.h"
#include "zek/core/Yield.h"

namespace zek {
namespace {

/// Sleeps in each pass until it is woken.
struct Sleeper : System {
  void onTick(unsigned int) override {
    ++passes;
    if (action) action();
    sleep(Semaphore::kForever);
  }

  std::atomic<int> passes = 0;
  std::function<void()> action;
};

class ThreadTest : public testing::Test {
 protected:
  const Handle<Sleeper> system = new Sleeper;
  const Handle<Thread> thread = Thread::createInstance();
};

TEST_F(ThreadTest, RunsASystemThatWakenAndShutdownReach) {
  ASSERT_TRUE(thread->start(system));
  EXPECT_TRUE(test::waitUntil([&] { return system->passes == 1; }));
  EXPECT_NE(system->getRunThreadId(), Thread::getCurrentThreadId());
  EXPECT_EQ(thread->getSystem().get(), system.get());

  system->waken();
  EXPECT_TRUE(test::waitUntil([&] { return system->passes == 2; }));
  EXPECT_TRUE(thread->shutdown());
  EXPECT_TRUE(thread->getSystem().isNull());
  EXPECT_TRUE(thread->shutdown());
}

TEST_F(ThreadTest, EveryCycleEndsWithTheSystemUnloadedAndReleased) {
  for (int cycle = 0; cycle < 1000; ++cycle) {
    ASSERT_TRUE(thread->start(system));
    thread->shutdown();
    ASSERT_EQ(system->getState(), System::kNotLoaded);
    ASSERT_EQ(system->getReferenceCount(), 1);
  }
}

TEST_F(ThreadTest, AFailedStartLeavesTheSystemAsItWas) {
  EXPECT_FALSE(thread->start(nullptr));
  ASSERT_TRUE(thread->start(system));
  EXPECT_FALSE(Thread::createInstance()->start(system));

  const Handle<Sleeper> other = new Sleeper;
  EXPECT_FALSE(thread->start(other));
  EXPECT_EQ(other->getState(), System::kNotLoaded);
  thread->shutdown();
}

TEST_F(ThreadTest, IsIdleAgainWhenItsSystemEndsItself) {
  system->action = [&] {
    thread->shutdown();
    system->waken();
  };
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(thread->start(system));
    ASSERT_TRUE(test::waitUntil([&] { return thread->getSystem().isNull(); }));
    EXPECT_EQ(system->passes, run);
  }
  thread->shutdown();
}

TEST_F(ThreadTest, OutlivesItsLastHandle) {
  ASSERT_TRUE(Thread::createInstance()->start(system));
  EXPECT_TRUE(test::waitUntil([&] { return system->passes == 1; }));
  system->shutdown();
  EXPECT_TRUE(test::waitUntil([&] { return system->getReferenceCount() == 1; }));
}

/// Whether `T` has a `createInstance` without arguments, and not merely one with a default.
template <class T>
concept MadeWithoutArguments = requires {
  static_cast<Handle<T> (*)()>(&T::createInstance);
};

TEST(ThreadingCalls, HaveTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE(MadeWithoutArguments<Yield>);
  EXPECT_TRUE((
      std::is_same_v<decltype(static_cast<Handle<Yield> (*)(unsigned int)>(&Yield::createInstance)),
                     Handle<Yield> (*)(unsigned int)>));
  EXPECT_TRUE((std::is_same_v<decltype(&Thread::getSystem), Handle<System> (Thread::*)()>));
  EXPECT_TRUE((std::is_same_v<decltype(&System::getRunThreadId), unsigned long (System::*)()>));
}

TEST(Yield, SleepsOnEachTick) {
  const auto before = std::chrono::steady_clock::now();
  Yield::createInstance(40)->onTick(0);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
}

TEST(Semaphore, TakesOneSignalOrAll) {
  const Handle<Semaphore> semaphore = Semaphore::createInstance();
  EXPECT_FALSE(semaphore->wait(0, false));
  for (int i = 0; i < 3; ++i) semaphore->signal();
  EXPECT_TRUE(semaphore->wait(0, false));
  EXPECT_TRUE(semaphore->wait(0, true));
  EXPECT_FALSE(semaphore->wait(5, false));
}

// A system's thread waits 1 ms like this between idle passes, so a wait that lasts twice its time
// doubles how late that thread notices a socket. A 1 ms sleep is the yardstick: both go by the
// system's timer.
TEST(Semaphore, AWaitThatRunsOutLastsNoLongerThanASleepOfTheSameTime) {
  constexpr int kWaits = 15;
  const Handle<Semaphore> semaphore = Semaphore::createInstance();
  const auto medianOf = [](const std::function<void()>& work) {
    std::vector<std::chrono::steady_clock::duration> times;
    for (int i = 0; i < kWaits; ++i) {
      const auto start = std::chrono::steady_clock::now();
      work();
      times.push_back(std::chrono::steady_clock::now() - start);
    }
    std::ranges::nth_element(times, times.begin() + kWaits / 2);
    return times[kWaits / 2];
  };
  const auto slept = medianOf([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  const auto waited = medianOf([&] { EXPECT_FALSE(semaphore->wait(1, true)); });
  EXPECT_LT(waited, slept * 3 / 2 + std::chrono::microseconds(200))
      << std::chrono::duration<double, std::micro>(waited).count() << " us against a sleep of "
      << std::chrono::duration<double, std::micro>(slept).count() << " us";
}

// The other side of the one above: however quick, a wait that nobody ends lasts its time. The
// system's timer may end it up to a tick of about 16 ms early.
TEST(Semaphore, AWaitThatRunsOutLastsItsTime) {
  const Handle<Semaphore> semaphore = Semaphore::createInstance();
  for (const bool takeAll : {false, true}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore->wait(40, takeAll));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  }
}

TEST(Semaphore, SyncHoldsAProducerBackUntilItsSignalsAreTaken) {
  constexpr int kItems = 200;
  const Handle<Semaphore> semaphore = Semaphore::createInstance();
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) {
      semaphore->signal();
      semaphore->sync(0);
    }
  });
  // Each wait takes all that is pending, so a producer that ran ahead would leave it short.
  for (int i = 0; i < kItems && !testing::Test::HasFailure(); ++i) {
    EXPECT_TRUE(semaphore->wait(60'000, true));
  }
  producer.join();
}

}  // namespace
}  // namespace zek
