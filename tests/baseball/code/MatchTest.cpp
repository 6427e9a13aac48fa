#include <cmath>

#include "ball/BallStates.h"
#include "bat/BaseballBat.h"
#include "camera/CameraStates.h"
#include "code/LinkedGame.h"
#include "common/Random.h"
#include "common/States.h"
#include "corvane/Effects.h"
#include "corvane/Scene.h"
#include "corvane/SoundSystem.h"
#include "pawn/BaseballPawn.h"
#include "pawn/PawnStates.h"
#include "scoring/GameLogicMatch.h"
#include "standin/Remotes.h"

namespace test {
namespace {

/// A match whose later stages, which no game reaches, are entered directly.
class MatchStages : public LinkedGame {
 protected:
  void SetUp() override {
    start(standin::BaseballMode::Match);
    game.SetupGamePlayers();
  }

  FGameLogicMatch& match() { return *game.GetLogic<FGameLogicMatch>(); }
  ACamera& camera() { return game.GetCameraActor(); }
  ABaseBall& ball() { return *game.GameLogic->GetCurrentBall(); }

  /// The frames until the game leaves the state that it is in, at most a minute's.
  int framesInState() {
    const int state = game.StateId;
    int frames = 0;
    while (game.StateId == state && frames < 3600) {
      run(FEngine::kFrameSeconds);
      ++frames;
    }
    return frames;
  }

  static const int* streamLoop(const wchar_t* path) {
    return GRoot.GetSoundSystem()->Streams.Find(path);
  }

  static bool scenePlays(const FString& tag) {
    for (AActor* actor : GRoot.GetWorld()->GetActiveLevel()->GetLevelActors()) {
      auto* scene = Cast<ASceneManager>(actor);
      if (scene && scene->GetActorTagString() == tag && scene->IsPlaying()) return true;
    }
    return false;
  }
};

TEST_F(MatchStages, RunFromTheOpeningToTheFirstPitch) {
  game.ChangeGameState(GS_MatchOpening);
  EXPECT_THAT(
      streamLoop(L"R7_Orvik_Baseball/stream_sounds/Amb_Stream/Nolvia_Baseball_MatchAmb_Big "),
      Pointee(1));
  EXPECT_THAT(
      streamLoop(L"R7_Orvik_Baseball/stream_sounds/Amb_Stream/Nolvia_Baseball_Amb_IntroCheer"),
      Pointee(1));
  EXPECT_THAT(streamLoop(L"R7_Orvik_Baseball/stream_sounds/Music/Nolvia_Baseball_MatchModeIntro"),
              Pointee(0));
  EXPECT_EQ(game.Camera.CameraState, CS_None);
  EXPECT_EQ(camera().Location, FVector3(0, 0, -260));
  EXPECT_EQ(camera().Rotation, FRotator(3500, -16384, 0));
  for (const ABaseballPawn* pawn : {game.Batter, game.Pitcher}) {
    EXPECT_EQ(pawn->PawnState, PS_None);
    EXPECT_EQ(pawn->AnimName, L"QF_body_YD01_kaichangID");
  }
  const FViewport& viewport = *GRoot.GetViewport();
  EXPECT_EQ(viewport.ShaderEffect, 3);
  EXPECT_THAT(viewport.ShaderEffectSettings, ElementsAre(0, 800, 128, 2048, 0.78f, 0.78f));

  run(1);
  EXPECT_NEAR(camera().Location.Y, 180, 3);
  EXPECT_EQ(game.StateId, GS_MatchOpening);
  // Seven seconds, and nearly one more frame.
  EXPECT_NEAR(framesInState(), 6 * 60, 2);
  EXPECT_EQ(game.StateId, GS_PlayerRunintoCount);
  EXPECT_EQ(viewport.ShaderEffect, 0);
  for (const ABaseballPawn* pawn : {game.Batter, game.Pitcher}) EXPECT_EQ(pawn->PawnState, PS_Idle);
  EXPECT_EQ(camera().FOV, 90);
  EXPECT_TRUE(scenePlays(L"gongshou"));

  EXPECT_NEAR(framesInState(), 9 * 60, 2);
  EXPECT_EQ(game.StateId, GS_IntroBatter);
  EXPECT_TRUE(scenePlays(L"SceneStart"));
  EXPECT_EQ(camera().FOV, 90);
  EXPECT_NEAR(framesInState(), 2 * 60, 2);
  EXPECT_EQ(game.StateId, GS_Ingame);
}

TEST_F(MatchStages, StagesThatEndAPauseEndItOnlyIn3D) {
  for (const bool view3D : {false, true}) {
    for (const int stage : {GS_PlayerRunintoCount, GS_BaseRunning, GS_MatchAfterHit}) {
      game.View3D = view3D;
      game.ChangeGameState(stage);
      game.PauseGame();
      game.ChangeGameState(GS_MatchTutorial);
      EXPECT_EQ(GRoot.GetWorld()->Paused, !view3D) << stage;
      game.ResumeGame();
    }
  }
}

TEST_F(MatchStages, BaseRunningWaitsOnceMoreWhenTheSecondSideLeadsAfterTheLastHalf) {
  game.ChangeGameState(GS_BaseRunning);
  EXPECT_EQ(camera().Location, FVector3(-435, 4892.06f, 948.59f));
  EXPECT_EQ(camera().Rotation, FRotator(60757, 49121, 0));
  EXPECT_EQ(camera().FOV, 70);
  game.ChangeGameState(GS_MatchTutorial);
  EXPECT_EQ(camera().FOV, 65);
  game.ChangeGameState(GS_BaseRunning);
  const int plain = framesInState();
  EXPECT_EQ(game.StateId, GS_IntroBatter);

  struct Case {
    int Pitch;
    std::array<int, 6> Table;
    int ExtraFrames;
  };
  // A pitch number beyond the table sums the whole table, and is not its last half.
  for (const Case& each : {Case{6, {0, 1, 0, 1, 0, 1}, 1}, Case{6, {1, 1, 1, 1, 1, 1}, 0},
                           Case{5, {0, 1, 0, 1, 0, -1}, 0}, Case{40, {0, 2, 0, 0, 0, 0}, 0}}) {
    match().PitchNumber = each.Pitch;
    match().ScoreTable = each.Table;
    game.ChangeGameState(GS_BaseRunning);
    EXPECT_EQ(framesInState() - plain, each.ExtraFrames) << each.Pitch;
  }
}

TEST_F(MatchStages, AfterAHitTheCameraFollowsTheBallAndTheZoneIsKept) {
  const auto cheering = [] {
    return streamLoop(L"R7_Orvik_Baseball/stream_sounds/Amb_Stream/Nolvia_Baseball_Amb_CheerHard");
  };
  // Far into centre field: the camera watches from behind the mound.
  ball().Location = {-446, -3000, 500};
  camera().FOV = 50;
  game.ChangeGameState(GS_MatchAfterHit);
  EXPECT_THAT(cheering(), Pointee(1));
  EXPECT_EQ(game.Camera.CameraState, CS_MatchTraceballNormal);
  EXPECT_EQ(camera().Location, FVector3(-435.3f, 1768.29f, 1000.44f));
  run(FEngine::kFrameSeconds);
  EXPECT_EQ(ball().HitZone, 3);
  game.ChangeGameState(GS_MatchTutorial);
  EXPECT_EQ(camera().FOV, 50);
  EXPECT_EQ(game.Camera.CameraState, CS_None);

  // A foul behind the plate, which the camera of the launch follows until the ball comes down.
  GRoot.GetSoundSystem()->Streams = {};
  ball().Location = {-300, 3800, 500};
  game.Camera.SetCameraState(CS_Looking);
  game.ChangeGameState(GS_MatchAfterHit);
  EXPECT_EQ(cheering(), nullptr);
  run(0.1f);
  EXPECT_EQ(game.Camera.CameraState, CS_Looking);
  EXPECT_EQ(ball().HitZone, 1);
  ball().Location.Z = -300;
  run(FEngine::kFrameSeconds);
  EXPECT_EQ(game.Camera.CameraState, CS_MatchTraceballNormal);
}

TEST_F(MatchStages, TheMatchCameraWatchesFromTheSideAwayFromTheBall) {
  struct Case {
    FVector3 Ball, Camera;
  };
  for (const Case& each : {Case{{-1000, 1000, 200}, {2458.86f, 4320.7f, 1000.44f}},
                           Case{{1000, 1000, 200}, {-3350, 4320.7f, 1000.44f}},
                           Case{{-446, -3000, 200}, {-435.3f, 1768.29f, 1000.44f}}}) {
    ball().Location = each.Ball;
    camera().FOV = 40;
    game.Camera.SetCameraState(CS_MatchTraceballNormal);
    EXPECT_EQ(camera().FOV, 65);
    EXPECT_EQ(camera().Location, each.Camera);
    EXPECT_EQ(camera().Rotation, (ball().GetTopPoint() - each.Camera).ToRotator());
  }

  // It closes in at 1000 units a second, to 500 units from the ball.
  ball().Location = {-1000, 1000, 200};
  game.Camera.SetCameraState(CS_MatchTraceballNormal);
  const FVector3 from = camera().Location;
  game.Camera.UpdateCamera(0.5f);
  EXPECT_NEAR((camera().Location - from).Size(), 500, 0.5f);
  ball().Location = camera().Location + FVector3(0, 0, 400);
  const FVector3 close = camera().Location;
  game.Camera.UpdateCamera(0.5f);
  EXPECT_EQ(camera().Location, close);
  EXPECT_EQ(camera().Rotation.Pitch, (ball().GetTopPoint() - close).ToRotator().Pitch);

  // Nor does it go further once it is far from the plate.
  camera().Location = {-446, -1000, 1000};
  ball().Location = {-446, -3000, 200};
  game.Camera.UpdateCamera(0.5f);
  EXPECT_EQ(camera().Location, FVector3(-446, -1000, 1000));
}

TEST_F(MatchStages, AHitIsNeverFoulAtOnceAndHandsItsFlightToTheFlowOnce) {
  game.ChangeGameState(GS_Ingame);
  game.GameLogic->PitchSpeed = 2200;
  // The bat stays where it is: it is posed at the same frame of the swing for the contact.
  game.Batter->ContactFrame = game.Batter->SwingFrame;
  game.Batter->PoseSwing(game.Batter->SwingFrame);
  const FVector3 grip = game.Actors.Bat->Location;
  // Behind the bat's grip, where a hit in another mode would mostly go foul.
  ball().Location = grip + FVector3(0.5f, 60, 2);
  ball().Velocity = {0, 2200, 0};
  const float height = ball().GetTopPoint().Z - grip.Z - 4;
  // The draws of the launch: the grip's shift, one that is thrown away, and the spread.
  platform::Random draws = GRandom;
  const int shift = draws.next() % 80;
  draws.next();
  const double spread = (draws.next() % 8) / 10.0f + 1;
  const double ratio = (ball().Location.Y - (grip.Y - shift - 10)) / (ball().Location.X - grip.X);
  ball().SetBallState(BS_FlyAS);
  ASSERT_EQ(game.Actors.Bat->Location, grip);
  EXPECT_EQ(ball().BallState, BS_FlyAS);
  const FVector3 launch = ball().Velocity;
  EXPECT_LE(launch.Size(), 3200.5f);
  EXPECT_NEAR(launch.Z / launch.Size(), height / 18, 1e-4);
  EXPECT_NEAR(std::atan2(launch.X, -launch.Y), std::atan(ratio) * spread, 1e-3);
  EXPECT_TRUE(ball().TrailOn);
  EXPECT_EQ(game.Actors.TrailTracer->Points.Num(), 0);

  run(0.45f);
  EXPECT_EQ(game.StateId, GS_Ingame);
  EXPECT_GT(game.Actors.TrailTracer->Points.Num(), 20);
  run(0.1f);
  EXPECT_EQ(game.StateId, GS_MatchAfterHit);
  game.ChangeGameState(GS_MatchTutorial);
  run(0.5f);
  EXPECT_EQ(game.StateId, GS_MatchTutorial);
}

TEST_F(MatchStages, ABallOnTheGrandstandLeavesPlayASecondLater) {
  ABaseBall& held = ball();
  held.SetBallState(BS_FlyAS);
  held.Machine->ChangeState(&GState<FBallState_HitGrandStand>);
  run(0.95f);
  EXPECT_EQ(held.Machine->CurrentState, &GState<FBallState_HitGrandStand>);
  run(0.1f);
  EXPECT_EQ(held.Machine->CurrentState, &GState<FBallState_None>);
  EXPECT_EQ(held.BallState, BS_None);
}

TEST_F(MatchStages, APawnInFlightDoesNothing) {
  ABaseballPawn& pawn = *game.Pitcher;
  const FVector3 place = pawn.Location;
  const FString animation = pawn.AnimName;
  pawn.StateMachine->ChangeState(&GState<FPawnState_Fly>);
  run(1);
  EXPECT_EQ(pawn.StateMachine->CurrentState, &GState<FPawnState_Fly>);
  EXPECT_EQ(pawn.Location, place);
  EXPECT_EQ(pawn.AnimName, animation);
}

TEST_F(MatchStages, AResetStartsTheSheetOverAndATimedBlockEndsAfterTenSeconds) {
  FGameLogicMatch& sheet = match();
  for (int* each : {&sheet.FirstCount, &sheet.Outs, &sheet.SecondCount, &sheet.BeforeBlock,
                    &sheet.PitchingBlock, &sheet.AfterBlock, &sheet.BlockFlag}) {
    *each = 7;
  }
  sheet.ScoreTable.fill(3);
  sheet.PitchNumber = 9;
  sheet.BlockTimer = 4;
  sheet.Reset();
  for (const int each : {sheet.FirstCount, sheet.Outs, sheet.SecondCount, sheet.BeforeBlock,
                         sheet.PitchingBlock, sheet.AfterBlock, sheet.BlockFlag}) {
    EXPECT_EQ(each, 0);
  }
  EXPECT_THAT(sheet.ScoreTable, Each(-1));
  EXPECT_EQ(sheet.PitchNumber, 1);
  EXPECT_EQ(sheet.BlockTimer, 4);

  sheet.BlockFlag = 1;
  sheet.BlockTimer = 0;
  run(9.9f);
  EXPECT_EQ(sheet.BlockFlag, 1);
  run(0.2f);
  EXPECT_EQ(sheet.BlockFlag, 0);
  EXPECT_EQ(sheet.BlockTimer, 0);
}

/// A match in which a person pitches, with the first player's remote.
class HumanPitcher : public MatchStages {
 protected:
  void SetUp() override {
    MatchStages::SetUp();
    pitcher().PlayerIndex = 1;
    (new OPlayerController)->Possess(&pitcher());
    game.ChangeGameState(GS_Ingame);
  }

  void throwRemote(const FVector3& acceleration) {
    standin::RemoteState state;
    state.acceleration = acceleration;
    remotes.send(game.Batter->PlayerIndex, state);
  }

  ABaseballPawn& pitcher() { return *game.Pitcher; }

  standin::DirectRemotes remotes;
};

TEST_F(HumanPitcher, ThrowsTheKindOfPitchThatTheKeysChooseAsHardAsTheRemoteMoves) {
  struct Case {
    bool First, Second;
    int Kind;
    float Low, High;
  };
  for (const Case& each :
       {Case{false, false, PK_Straight, 3025, 3074}, Case{true, false, PK_CurveRight, 2725, 2764},
        Case{true, true, PK_Level, 2725, 2764}, Case{false, true, PK_CurveLeft, 2725, 2764}}) {
    game.KeyStates[1].Buttons[0] = each.First;
    game.KeyStates[1].Buttons[1] = each.Second;
    ASSERT_EQ(pitcher().AnimState, PA_ReadyToPitch);
    throwRemote({6, 0, 0});
    run(0.1f);
    EXPECT_EQ(pitcher().PawnState, PS_Pitching);
    EXPECT_EQ(pitcher().InputMode, each.Kind);
    EXPECT_EQ(pitcher().AnimName, L"QF_body_YD01_right_tou_shang");
    throwRemote({0, 0, 0});
    run(0.3f);
    EXPECT_EQ(pitcher().PawnState, PS_Idle);
    EXPECT_GE(game.GameLogic->PitchSpeed, each.Low);
    EXPECT_LE(game.GameLogic->PitchSpeed, each.High);
    // The throw's end brings the pitcher back to the ready pose.
    run(3);
  }
}

TEST_F(HumanPitcher, AThrowTooWeakToFeelMakesTheSlowestPitch) {
  pitcher().SetPawnState(PS_Pitching);
  throwRemote({1, 1, 1});
  run(0.4f);
  EXPECT_EQ(pitcher().PawnState, PS_Idle);
  EXPECT_GE(game.GameLogic->PitchSpeed, 1675);
  EXPECT_LE(game.GameLogic->PitchSpeed, 1724);
}

TEST_F(HumanPitcher, WaitsForAThrowAndForTheMatchToLetItPitch) {
  throwRemote({1, 1, 2});
  run(0.1f);
  EXPECT_EQ(pitcher().PawnState, PS_Idle);
  match().PitchingBlock = 1;
  throwRemote({6, 0, 0});
  run(0.1f);
  EXPECT_EQ(pitcher().PawnState, PS_Idle);
  match().PitchingBlock = 0;
  // The timed block holds back no pitch.
  match().BlockFlag = 1;
  run(0.1f);
  EXPECT_EQ(pitcher().PawnState, PS_Pitching);
  throwRemote({0, 0, 0});
  run(3);
  EXPECT_EQ(pitcher().PawnState, PS_Idle);
  throwRemote({6, 0, 0});
  game.ChangeGameState(GS_MatchTutorial);
  run(0.1f);
  EXPECT_EQ(pitcher().PawnState, PS_Idle);
}

TEST_F(HumanPitcher, TheLaneKeysPointTheOtherWaySeenFromTheMound) {
  throwRemote({0, 0, 1});
  FPlayerInputRecord& keys = *static_cast<OPlayerController&>(*pitcher().Controller).Input;
  struct Case {
    bool First, Second, FromBatter;
    int Lane;
  };
  for (const Case& each : {Case{true, false, true, PL_Outside}, Case{true, true, false, PL_Inside},
                           Case{false, true, true, PL_Inside}, Case{false, true, false, PL_Outside},
                           Case{false, false, false, PL_Middle}}) {
    pitcher().PitchLane = PL_Middle;
    camera().Location = each.FromBatter ? FVector3(-467.5f, 4023.5f, 0) : FVector3();
    keys.Buttons[6] = each.First;
    keys.Buttons[7] = each.Second;
    pitcher().StateMachine->Update(FEngine::kFrameSeconds);
    EXPECT_EQ(pitcher().PitchLane, each.Lane) << each.First << each.Second << each.FromBatter;
  }
}

}  // namespace
}  // namespace test
