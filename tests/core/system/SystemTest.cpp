#include "zek/core/System.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "core_support/ManualClock.h"
#include "core_support/ManualSystem.h"
#include "process/RunProbe.h"
#include "zek/core/Thread.h"
#include "zek/core/Tick.h"

namespace zek {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

/// Notes what happens to it, and does what the test asks on each tick.
struct NotingTask : System::Task {
  NotingTask(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
  ~NotingTask() override { journal.push_back(name + " gone"); }

  bool init() override { return initSucceeds; }
  void exit() override { journal.push_back(name + " exit"); }
  void onTick(unsigned int elapsedMs) override {
    journal.push_back(name + " " + std::to_string(elapsedMs));
    if (action) std::exchange(action, nullptr)();
  }

  Journal& journal;
  std::string name;
  bool initSucceeds = true;
  std::function<void()> action;
};

class SystemTest : public testing::Test {
 protected:
  Handle<NotingTask> startTask(std::string name) {
    Handle<NotingTask> task = new NotingTask(journal, std::move(name));
    EXPECT_TRUE(task->start(system));
    return task;
  }

  /// Makes passes `ms` apart, and gives what was noted since the last call.
  Journal passes(int count, unsigned int ms) {
    for (int i = 0; i < count; ++i) {
      clock.advance(ms);
      system->tick();
    }
    return std::exchange(journal, {});
  }

  Journal journal;
  // The count wraps within the first passes.
  test::ManualClock clock{0xFFFFFFC0};
  test::ManualSystem<> system;
};

TEST_F(SystemTest, TicksEachTaskAtItsOwnIntervalFromThePassAfterItsStart) {
  startTask("slow")->setTickTime(100);
  EXPECT_THAT(passes(1, 30), IsEmpty());
  EXPECT_THAT(passes(8, 30), ElementsAre("slow 120", "slow 120"));

  startTask("fast");
  EXPECT_THAT(passes(2, 0), ElementsAre("fast 0"));
  EXPECT_THAT(passes(1, 100), ElementsAre("slow 100", "fast 100"));
}

TEST_F(SystemTest, ASleepingTaskWakesWhenItsTimeIsUpOrItIsWoken) {
  const Handle<NotingTask> task = startTask("a");
  task->action = [&] { task->sleep(500); };
  EXPECT_THAT(passes(4, 200), ElementsAre("a 200"));
  EXPECT_EQ(task->getTaskState(), kTaskSleeping);
  EXPECT_THAT(passes(2, 200), ElementsAre("a 600", "a 200"));

  task->sleep(500);
  EXPECT_THAT(passes(1, 200), IsEmpty());
  task->waken();
  EXPECT_THAT(passes(1, 10), ElementsAre("a 210"));
}

TEST_F(SystemTest, AStoppedTaskIsNotTickedAgainAndIsReleasedAfterTheNextPass) {
  NotingTask* first = startTask("a");
  NotingTask* second = startTask("b");
  first->action = [&] {
    first->stop();
    second->stop();
  };
  EXPECT_THAT(passes(2, 5), ElementsAre("a 5", "a exit", "b exit"));
  EXPECT_EQ(first->getSystem(), nullptr);
  EXPECT_FALSE(first->sleep(1) || first->waken());
  EXPECT_THAT(passes(1, 5), ElementsAre("a gone", "b gone"));
}

TEST_F(SystemTest, ATaskThatEndsEveryTaskOrPassesAgainInItsTickLastsUntilThePassEnds) {
  // Held by their records alone, so that a record let go too early frees a task that is running.
  NotingTask* first = startTask("a");
  NotingTask* second = startTask("b");
  passes(1, 0);
  first->action = [&] {
    system->exit();
    first->journal.push_back("a after exit");
  };
  EXPECT_THAT(passes(1, 5),
              ElementsAre("a 5", "a exit", "b exit", "a after exit", "a gone", "b gone"));
  EXPECT_THAT(passes(1, 5), IsEmpty());

  first = startTask("c");
  second = startTask("d");
  passes(1, 0);
  first->action = [&] {
    first->stop();
    system->onTick(7);
    first->journal.push_back("c after the inner pass");
  };
  // The inner pass takes the stopped record out of the list, so the outer one ends early.
  EXPECT_THAT(passes(1, 5),
              ElementsAre("c 5", "c exit", "d 7", "c after the inner pass", "c gone"));
  EXPECT_THAT(passes(1, 5), ElementsAre("d 5"));
  second->stop();
}

TEST_F(SystemTest, ATaskThatEndsEveryTaskMayStartOthersAndRunAnotherSystemInTheSamePass) {
  // The tasks are held by their records alone, so each "gone" shows when its record went.
  NotingTask* first = startTask("a");
  startTask("b");
  passes(1, 0);
  first->action = [&] {
    system->exit();
    startTask("c");
  };
  EXPECT_THAT(passes(1, 5), ElementsAre("a 5", "a exit", "b exit", "a gone", "b gone"));
  EXPECT_THAT(passes(1, 5), ElementsAre("c 5"));
  system->exit();
  EXPECT_THAT(journal, ElementsAre("c exit", "c gone"));
  journal.clear();

  // A system that a task runs on the same thread lets go of its own records when it ends, and
  // what it ends of this system waits for this system's pass.
  first = startTask("d");
  startTask("e");
  passes(1, 0);
  first->action = [&] {
    test::ManualSystem<> inner;
    NotingTask* const x = new NotingTask(journal, "x");
    NotingTask* const y = new NotingTask(journal, "y");
    EXPECT_TRUE(x->start(inner) && y->start(inner));
    // Its first pass only takes them in.
    inner->onTick(0);
    x->action = [&] {
      y->stop();
      system->exit();
    };
    inner->onTick(1);
    inner.finish();
    journal.push_back("d after the inner system");
  };
  EXPECT_THAT(passes(1, 5),
              ElementsAre("d 5", "x 1", "y exit", "d exit", "e exit", "x exit", "x gone", "y gone",
                          "d after the inner system", "d gone", "e gone"));
  EXPECT_EQ(system->getReferenceCount(), 1);
}

TEST_F(SystemTest, PassesThatATaskMakesInItsTickLetGoOfWhatTheyEndAsTheyGo) {
  // A task that waits for something by making passes of its own system, as a modal loop does:
  // the tasks that come and go meanwhile are not kept until it is done.
  NotingTask* const waiting = startTask("w");
  passes(1, 0);
  waiting->action = [&] {
    for (int round = 0; round < 2; ++round) {
      NotingTask* const brief = startTask("t" + std::to_string(round));
      brief->action = [brief] { brief->stop(); };
      for (int pass = 0; pass < 3; ++pass) system->onTick(1);
    }
    // A task that the inner passes end while it ticks here lasts until this tick is over.
    waiting->stop();
    system->onTick(1);
    journal.push_back("w done");
  };
  EXPECT_THAT(passes(1, 5),
              ElementsAre("w 5", "w 1", "w 1", "t0 1", "t0 exit", "w 1", "t0 gone", "w 1", "w 1",
                          "t1 1", "t1 exit", "w 1", "t1 gone", "w exit", "w done", "w gone"));
}

TEST_F(SystemTest, ARestartedTaskIsTickedOncePerPass) {
  const Handle<NotingTask> task = startTask("a");
  task->action = [&] {
    task->stop();
    task->start(system);
  };
  EXPECT_THAT(passes(4, 5), ElementsAre("a 5", "a exit", "a 5", "a 5"));
}

TEST_F(SystemTest, RefusesTasksThatCannotStart) {
  const Handle<NotingTask> task = new NotingTask(journal, "a");
  EXPECT_FALSE(task->start(nullptr));
  task->initSucceeds = false;
  EXPECT_FALSE(task->start(system));
  task->stop();
  EXPECT_THAT(passes(2, 5), ElementsAre("a exit", "a exit"));

  const Handle<NotingTask> attached = startTask("b");
  EXPECT_FALSE(attached->start(system));
  system.finish();
  EXPECT_FALSE(attached->start(system));
}

TEST_F(SystemTest, ExitStopsTheTickedTasksAndThenTheNewOnes) {
  startTask("a");
  passes(1, 5);
  const Handle<NotingTask> held = startTask("b");
  system.finish();
  EXPECT_THAT(journal, ElementsAre("a exit", "b exit", "a gone"));
  EXPECT_EQ(system->getReferenceCount(), 1);
}

TEST_F(SystemTest, TickCallsEachHandlerOnceAndAllowsChangesMeanwhile) {
  struct Handlers {
    void first(unsigned int) {
      calls += 'A';
      tick->removeTickHandler({this, &Handlers::first});
      tick->removeTickHandler({this, &Handlers::second});
      tick->addTickHandler({this, &Handlers::third});
    }
    void second(unsigned int) { calls += 'B'; }
    void third(unsigned int ms) { calls += 'C' + std::to_string(ms); }

    Handle<Tick> tick = Tick::createInstance();
    std::string calls;
  } handlers;
  static int plainCalls;
  plainCalls = 0;
  void (*const plain)(unsigned int) = [](unsigned int) { ++plainCalls; };

  handlers.tick->addTickHandler({&handlers, &Handlers::first});
  handlers.tick->addTickHandler({&handlers, &Handlers::second});
  EXPECT_TRUE(handlers.tick->addTickHandler(plain) && handlers.tick->addTickHandler(plain));
  handlers.tick->start(system);
  passes(3, 7);
  handlers.tick->removeTickHandler(plain);
  passes(1, 8);
  handlers.tick->clearAllTickHandler();
  passes(1, 9);
  EXPECT_EQ(handlers.calls, "AC7C8");
  EXPECT_EQ(plainCalls, 2);
}

/// Notes each hook with the state that it finds, and ends after two passes.
struct NotingSystem : System {
  void note(const std::string& hook) { journal.push_back(hook + std::to_string(getState())); }

  bool init() override {
    note("init");
    return System::init() && duringInit();
  }
  void onTick(unsigned int elapsedMs) override {
    note(std::to_string(elapsedMs) + " ms tick");
    clock.advance(16);
    if (elapsedMs > 0) shutdown();
  }
  void exit() override { note("exit"); }

  test::ManualClock clock;
  std::function<bool()> duringInit = [] { return true; };
  Journal journal;
};

TEST(SystemLifecycle, RunsOnlyWhenLoadedAndCanRunAgain) {
  const Handle<NotingSystem> system = new NotingSystem;
  const auto run = [&] {
    system->start();
    system->unload();
    return std::exchange(system->journal, {});
  };
  EXPECT_EQ(system->getRunThreadId(), 0u);
  EXPECT_THAT(run(), IsEmpty());
  EXPECT_EQ(system->getRunThreadId(), Thread::getCurrentThreadId());

  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(system->load());
    EXPECT_FALSE(system->load());
    EXPECT_THAT(run(), ElementsAre("init2", "0 ms tick4", "16 ms tick4", "exit5"));
  }

  system->load();
  system->shutdown();
  EXPECT_THAT(run(), IsEmpty());

  system->load();
  system->duringInit = [] { return false; };
  EXPECT_THAT(run(), ElementsAre("init2", "exit5"));

  system->load();
  system->duringInit = [&] { return system->shutdown(); };
  EXPECT_THAT(run(), ElementsAre("init2", "exit5"));
}

TEST(SystemLifecycle, EachProcessGetsItsOwnNodeAndRandomNumbers) {
  std::set<std::string> nodes, numbers;
  for (int i = 0; i < 3; ++i) {
    const std::string output = test::runProbe("fresh-values").output;
    nodes.insert(output.substr(0, 12));
    numbers.insert(output.substr(12));
  }
  EXPECT_EQ(nodes.size(), 3u);
  EXPECT_GT(numbers.size(), 1u);
}

}  // namespace
}  // namespace zek
