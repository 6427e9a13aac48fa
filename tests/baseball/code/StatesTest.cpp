#include <set>

#include "ball/BaseBall.h"
#include "code/LinkedGame.h"
#include "pawn/BaseballPawn.h"
#include "standin/ScriptedPlayer.h"

namespace test {
namespace {

using Modes = LinkedGame;

/// The states of each machine that a game may be in.
struct Visited {
  std::set<int> Flow, Camera, Pawn, Ball;
};

TEST_F(Modes, ThoseThatPlayStayInTheStatesThatTheyHave) {
  for (const auto mode : {standin::BaseballMode::Power, standin::BaseballMode::Accuracy,
                          standin::BaseballMode::Hit, standin::BaseballMode::Novice}) {
    // The last mode's results page closes as the host's would.
    appGetGameShare()->CommonUI.GetNewTrainEndMenuUI()->ShowNewTrainEndMenuPanel(false, nullptr,
                                                                                 nullptr, 0);
    start(mode);
    standin::DirectRemotes remotes;
    standin::ScriptedPlayer player(ballpark.engine, remotes, mode, 1);
    int hits = 0;
    player.onlooker.onPitch = [&](const standin::PitchReport& pitch) {
      hits += pitch.verdict != standin::Verdict::Miss;
    };
    Visited visited;
    for (int frame = 0; frame < 60 * 60 * 10 && !standin::Ballpark::showsResults(); ++frame) {
      game.Tick(FEngine::kFrameSeconds);
      player.step();
      visited.Flow.insert(game.StateId);
      visited.Camera.insert(game.Camera.CameraState);
      for (const ABaseballPawn* pawn : {game.Batter, game.Pitcher})
        visited.Pawn.insert(pawn->PawnState);
      for (const ABaseBall* ball : game.Actors.Balls) visited.Ball.insert(ball->BallState);
    }
    const int number = static_cast<int>(mode);
    ASSERT_TRUE(standin::Ballpark::showsResults()) << number;
    EXPECT_GE(hits, 3) << number;
    EXPECT_THAT(visited.Flow, IsSubsetOf({GS_Guide, GS_EndGame, GS_Ready, GS_Ingame})) << number;
    EXPECT_THAT(visited.Camera, IsSubsetOf({CS_Batter, CS_Looking, CS_ReadyFun, CS_None}))
        << number;
    EXPECT_THAT(visited.Pawn, IsSubsetOf({PS_None, PS_Idle})) << number;
    EXPECT_THAT(visited.Ball, IsSubsetOf({BS_None, BS_InHand, BS_FlyBS, BS_FlyAS})) << number;
  }
}

}  // namespace
}  // namespace test
