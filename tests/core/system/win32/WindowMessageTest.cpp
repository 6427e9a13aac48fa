#include <gmock/gmock.h>
#include <windows.h>

#include "core_support/ManualClock.h"
#include "core_support/ManualSystem.h"

namespace zek {
namespace {

struct NotingSystem : System {
  void onTick(unsigned int elapsedMs) override { ticks.push_back(elapsedMs); }

  std::vector<unsigned int> ticks;
};

TEST(WindowMessages, EachTakesAPassOfItsOwn) {
  test::ManualClock clock;
  test::ManualSystem<NotingSystem> system;
  while (system->ticks.empty()) system->tick();

  for (int i = 0; i < 2; ++i) PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0);
  for (int pass = 0; pass < 4; ++pass) {
    clock.advance(10);
    system->tick();
  }
  EXPECT_THAT(system->ticks, testing::ElementsAre(0, 30, 10));
}

}  // namespace
}  // namespace zek
