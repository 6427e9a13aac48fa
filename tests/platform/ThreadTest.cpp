#include "platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/Peer.h"

namespace {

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
