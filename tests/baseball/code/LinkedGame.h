#pragma once

#include <gmock/gmock.h>

#include "corvane/Level.h"
#include "corvane/Root.h"
#include "game/GameBaseBall.h"
#include "standin/Ballpark.h"
#include "support/Folders.h"

namespace test {

using namespace Corvane;
using namespace testing;

/// A started game of the code that is linked into this program, so that a test can reach inside.
class LinkedGame : public Test {
 protected:
  void start(standin::BaseballMode mode = standin::BaseballMode::Power) {
    std::wstring startString(standin::Ballpark::select(mode, 1).StartString.View());
    FLevel& level = *GRoot.GetWorld()->GetActiveLevel();
    ASSERT_TRUE(
        level.Load(GRoot.GetFileManager()->GetDataRootDir() + L"Baseball\\Gyro_Baseball.map"));
    GRoot.SetGame(&game);
    game.OnLevelLoaded(&level);
    game.OnStart(startString.data());
  }

  void run(float seconds) {
    for (int frame = 0; frame < seconds / FEngine::kFrameSeconds; ++frame) {
      game.Tick(FEngine::kFrameSeconds);
      ballpark.engine.Tick();
    }
  }

  standin::Ballpark ballpark{sourcePath("standin/data"), 1};
  FGameBaseBall game{L"0"};
};

}  // namespace test
