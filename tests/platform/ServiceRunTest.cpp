#include "platform/ServiceRun.h"

#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "platform/Format.h"

namespace platform::service {
namespace {

using testing::ElementsAre;

/// Notes each report as state, accepted controls, exit code, check point and wait hint.
struct NotingRun : Run {
  bool step(const std::string& name) {
    journal.push_back(name);
    return name != failingStep;
  }

  bool registerControls() override { return step("register"); }
  bool send(const Status& s) override {
    return step(format("%d %d %d %d %d", s.state, s.acceptedControls, s.exitCode, s.checkPoint,
                       s.waitHintMs));
  }
  bool startWorker() override {
    if (!step("start")) return false;
    worker = std::jthread(work);
    return true;
  }
  void awaitWorker() override { worker.join(); }
  void setShutdownEvent() override { step("event"); }
  std::uint32_t lastError() override { return 99; }

  std::vector<std::string> journal;
  std::string failingStep;
  std::function<void()> work = [] {};
  std::jthread worker;
};

TEST(ServiceRun, ReportsEachStateFromItsStartToAStopControl) {
  constexpr std::uint32_t kStop = 1, kPause = 2, kShutdown = 5;
  for (const std::uint32_t control : {kStop, kShutdown}) {
    NotingRun run;
    run.work = [&] {
      run.control(kPause);
      run.control(control);
    };
    run.main();
    EXPECT_THAT(run.journal,
                ElementsAre("register", "2 0 0 1 8000", "2 0 0 3 15000", "start", "4 7 0 0 0",
                            "4 7 0 0 0", "3 7 0 1 86400000", "event", "1 7 0 0 0"));
  }
}

TEST(ServiceRun, CanStopItself) {
  NotingRun run;
  run.work = [&] { run.stop(); };
  run.main();
  EXPECT_THAT(std::vector(run.journal.begin() + 5, run.journal.end()),
              ElementsAre("3 7 0 1 60000", "event", "1 7 0 1 1000", "1 7 0 0 0"));
}

TEST(ServiceRun, EndsWithTheSystemsErrorWhenItsStartFails) {
  const auto journalAfter = [](const char* failingStep) {
    NotingRun run;
    run.failingStep = failingStep;
    run.main();
    return run.journal;
  };
  EXPECT_THAT(journalAfter("register"), ElementsAre("register"));
  EXPECT_THAT(journalAfter("2 0 0 1 8000"),
              ElementsAre("register", "2 0 0 1 8000", "event", "1 7 99 0 0"));
  EXPECT_EQ(journalAfter("start").back(), "1 7 99 0 0");
}

TEST(ServiceRun, InAConsoleOnlySetsTheShutdownEvent) {
  NotingRun run;
  run.exit(3);
  EXPECT_THAT(run.journal, testing::IsEmpty());
  run.stop();
  EXPECT_THAT(run.journal, testing::AllOf(testing::Contains("event"), testing::Each("event")));
}

}  // namespace
}  // namespace platform::service
