#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/Library.h"
#include "support/Peer.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

/// What the system itself says of the calling thread.
std::uint32_t systemThreadId() {
#ifdef _WIN32
  return GetCurrentThreadId();
#else
  return static_cast<std::uint32_t>(gettid());
#endif
}

using ModuleThreadId = std::uint32_t();

TEST(CurrentThreadId, IsEachThreadsOwnInTheProgramAndInALibraryOpenedLaterOnThreadsMadeAgain) {
  const platform::Library module(L"threadmodule");
  ASSERT_TRUE(module) << module.error();
  auto* const moduleThreadId = module.find<ModuleThreadId>("moduleThreadId");
  ASSERT_NE(moduleThreadId, nullptr);
  EXPECT_EQ(platform::currentThreadId(), systemThreadId());
  EXPECT_EQ(moduleThreadId(), systemThreadId());
  // Some threads ask before the others are made and some after those have ended, and the system
  // may give an ended thread's id to a new one.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([&, i] {
        const std::uint32_t own = systemThreadId();
        EXPECT_NE(own, 0u);
        if (i % 2 == 0) {
          EXPECT_EQ(platform::currentThreadId(), own);
          EXPECT_EQ(moduleThreadId(), own);
        } else {
          EXPECT_EQ(moduleThreadId(), own);
          EXPECT_EQ(platform::currentThreadId(), own);
        }
        EXPECT_EQ(platform::currentThreadId(), own);
        EXPECT_EQ(moduleThreadId(), own);
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(platform::currentThreadId(), systemThreadId());
  EXPECT_EQ(moduleThreadId(), systemThreadId());
}

#ifndef _WIN32
TEST(CurrentThreadId, InAForkedChildIsTheChildsOwnThoughTheParentAskedFirst) {
  const platform::Library module(L"threadmodule");
  ASSERT_TRUE(module) << module.error();
  auto* const moduleThreadId = module.find<ModuleThreadId>("moduleThreadId");
  ASSERT_NE(moduleThreadId, nullptr);
  const std::uint32_t parent = platform::currentThreadId();
  ASSERT_EQ(moduleThreadId(), parent);
  // A thread of the parent that asked forks too: the child keeps the thread-local storage of the
  // thread that forked, whichever that is.
  for (const bool onAThread : {false, true}) {
    SCOPED_TRACE(onAThread);
    pid_t child = -1;
    const auto forkAndAsk = [&] {
      ASSERT_NE(platform::currentThreadId(), 0u);
      child = fork();
      if (child != 0) return;
      const auto own = static_cast<std::uint32_t>(getpid());
      const bool right = platform::currentThreadId() == own && moduleThreadId() == own;
      _exit(right ? 0 : 1);
    };
    if (onAThread) {
      std::thread(forkAndAsk).join();
    } else {
      forkAndAsk();
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child was given its parent's thread id";
  }
  EXPECT_EQ(platform::currentThreadId(), parent);
}
#endif

/// Notes on which thread it was deleted.
class Owned : public platform::ThreadOwned {
 public:
  Owned(std::atomic<int>& deleted, std::thread::id& deleter)
      : deleted_(deleted), deleter_(deleter) {}
  ~Owned() override {
    deleter_ = std::this_thread::get_id();
    ++deleted_;
  }

 private:
  std::atomic<int>& deleted_;
  std::thread::id& deleter_;
};

TEST(ThreadSlot, KeepsEachThreadsObjectApartAndDeletesItOnThatThreadAsItEnds) {
  platform::ThreadSlot slot;
  EXPECT_EQ(slot.get(), nullptr);
  constexpr int kThreads = 4;
  std::atomic<int> deleted = 0;
  std::vector<std::thread::id> deleters(kThreads), owners(kThreads);
  std::atomic<int> ready = 0;
  std::vector<std::thread> threads;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        owners[i] = std::this_thread::get_id();
        EXPECT_EQ(slot.get(), nullptr);
        auto* const owned = new Owned(deleted, deleters[i]);
        ASSERT_TRUE(slot.set(owned));
        // All of them hold theirs at once.
        ++ready;
        while (ready < kThreads) std::this_thread::yield();
        EXPECT_EQ(slot.get(), owned);
      });
    }
    for (auto& thread : threads) thread.join();
    threads.clear();
    EXPECT_EQ(deleted, kThreads * (round + 1));
    EXPECT_EQ(deleters, owners);
    ready = 0;
  }
  // The thread that made the slot has kept nothing in it.
  EXPECT_EQ(slot.get(), nullptr);
}

TEST(ThreadSlot, ThatEndsBeforeAThreadLeavesItsObjectToBeDeletedOnceAtMost) {
  std::atomic<int> deleted = 0;
  std::thread::id deleter;
  std::atomic<bool> kept = false, slotGone = false;
  Owned* owned = nullptr;
  std::thread thread;
  {
    platform::ThreadSlot slot;
    thread = std::thread([&] {
      owned = new Owned(deleted, deleter);
      ASSERT_TRUE(slot.set(owned));
      kept = true;
      while (!slotGone) std::this_thread::yield();
    });
    while (!kept) std::this_thread::yield();
  }
  // Windows deletes it as the slot ends; elsewhere the thread's end no longer does.
  const int deletedAtTheEnd = test::onWindows() ? 1 : 0;
  EXPECT_EQ(deleted, deletedAtTheEnd);
  slotGone = true;
  thread.join();
  EXPECT_EQ(deleted, deletedAtTheEnd);
  if (deleted == 0) delete owned;
}

}  // namespace
