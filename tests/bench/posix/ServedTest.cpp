#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "support/Served.h"

namespace {

using bench::servedBy;

TEST(Served, AnswersEachRequestWithALineOfItsServer) {
  const bench::Sample sample =
      servedBy({"sh", "-c", "while read line; do echo \"$ANSWER\"; done"}, {"ANSWER=4.25"});
  EXPECT_EQ(sample(), 4.25);
  EXPECT_EQ(sample(), 4.25);
}

TEST(Served, GivesZeroOnceItsServerHasGoneOrForOneThatNeverStarted) {
  const bench::Sample once = servedBy({"sh", "-c", "read line; echo 3"});
  EXPECT_EQ(once(), 3);
  EXPECT_EQ(once(), 0);
  EXPECT_EQ(servedBy({"/nonexistent/server"})(), 0);
}

TEST(Served, EachServerEndsWhenItsOwnSampleGoes) {
  // A server started after another must not keep the first one's requests open, or the first
  // never reads their end and its sample waits for it for ever.
  auto first =
      std::make_shared<bench::Sample>(servedBy({"sh", "-c", "while read line; do echo 1.5; done"}));
  const bench::Sample second = servedBy({"sh", "-c", "while read line; do echo 2.5; done"});
  EXPECT_EQ((*first)(), 1.5);
  EXPECT_EQ(second(), 2.5);
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> done = ended->get_future();
  std::thread([first = std::move(first), ended]() mutable {
    first.reset();
    ended->set_value();
  }).detach();
  ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(second(), 2.5);
}

TEST(Served, KeepsTheThreadAndTheServersItStartsOnOneProcessorUntilTheLastCopyGoes) {
  cpu_set_t had;
  ASSERT_EQ(::sched_getaffinity(0, sizeof had, &had), 0);
  if (CPU_COUNT(&had) < 2) GTEST_SKIP() << "one processor is all that this thread may use";
  auto pinned = bench::onOneProcessor();
  auto copy = pinned;
  const bench::Sample count = servedBy({"sh", "-c", "while read line; do nproc; done"});
  EXPECT_EQ(count(), 1);
  cpu_set_t now;
  ASSERT_EQ(::sched_getaffinity(0, sizeof now, &now), 0);
  EXPECT_EQ(CPU_COUNT(&now), 1);
  pinned.reset();
  ASSERT_EQ(::sched_getaffinity(0, sizeof now, &now), 0);
  EXPECT_EQ(CPU_COUNT(&now), 1);
  copy.reset();
  ASSERT_EQ(::sched_getaffinity(0, sizeof now, &now), 0);
  EXPECT_TRUE(CPU_EQUAL(&now, &had));
}

}  // namespace
