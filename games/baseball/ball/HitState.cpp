#include <cmath>
#include <utility>

#include "ball/BallStates.h"
#include "ball/Companions.h"
#include "ball/Launch.h"
#include "common/Field.h"
#include "common/Sounds.h"
#include "corvane/Effects.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicFunAccuracy.h"
#include "scoring/GameLogicFunPower.h"
#include "scoring/ModeOperations.h"

namespace Corvane {
namespace {

constexpr float kHomeRunDistance = FGameLogicFunPower::kHomeRunMetres * Field::kUnitsPerMetre;

/// The points for landing within a cone around the accuracy target's direction.
struct Ring {
  float Cosine;
  int Points;
};

constexpr Ring kRings[] = {{0.9924465f, 8}, {0.9241005f, 4}, {ABaseBall::kTargetCone, 2}};

int AccuracyPoints(const ABaseBall& ball) {
  const float cosine = ball.GetTargetCosine();
  for (const Ring& ring : kRings) {
    if (cosine > ring.Cosine) return ring.Points;
  }
  return 0;
}

void FollowFairBall(FGameBaseBall& game, const FVector3& velocity) {
  constexpr FVector3 kCameraRest{-555.21f, 1088.71f, -244.88f};
  const bool fast = velocity.Z > 1300 || std::abs(velocity.X) + std::abs(velocity.Y) > 2000;
  if (fast && (game.GetCameraActor().Location - kCameraRest).Size2D() > 200) {
    game.Camera.SetCameraState(CS_Looking);
  }
  if (IsDistanceMode(game.PlayMode)) game.Hud.ShowDistance(true);
}

void EndFoulLaunch(FGameBaseBall& game, ABaseBall& ball) {
  ball.SetBallState(BS_None);
  // The other modes leave such a pitch without a verdict.
  if (game.PlayMode == PM_FunHit) game.GameLogic->OnBallResult(0, &ball);
  game.Hud.ShowDistance(false);
  game.ScheduleNextTurn(FGameBaseBall::kTurnPause);
}

void LandForDistance(FGameBaseBall& game, ABaseBall& ball) {
  game.Camera.SetCameraState(CS_None);
  const float distance = ball.GetDistance();
  if (ball.IsFoulBall()) {
    game.GameLogic->OnBallResult(0, nullptr);
  } else if (distance < kHomeRunDistance) {
    game.GameLogic->OnBallResult(game.PlayMode == PM_NoviceTask ? 1 : 0, nullptr);
  } else {
    game.Hud.ShowHomerun(true);
    game.GameLogic->OnBallResult(distance / Field::kUnitsPerMetre, nullptr);
  }
  ball.SetBallState(BS_None);
  game.ScheduleNextTurn(FGameBaseBall::kTurnPause);
  game.Batter->EndWaitPose();
}

void JudgeHitModeBall(FGameBaseBall& game, ABaseBall& ball) {
  constexpr double kTolerance = 0.18;
  game.Camera.SetCameraState(CS_None);
  game.GameLogic->OnBallResult(ball.IsOutsideFoulLines(kTolerance) ? 0 : 1, &ball);
  ball.SetBallState(BS_None);
  game.ScheduleNextTurn(0.5f);
}

}  // namespace

void FBallState_FlyAS::Enter(ABaseBall* ball) {
  FGameBaseBall& game = *GetBaseballGame();
  flightTime_ = 0;
  crowdDisappointed_ = landed_ = false;
  game.Batter->WatchBall(true);
  game.Hud.HideSwingTip();
  Logic::OnBatContact(*game.GameLogic);
  if (game.PlayMode == PM_FunHit) {
    ball->ParkTimer = 3.5f;
    ball->ParkArmed = true;
  }
  afterHitStarted_ = false;
  if (game.PlayMode == PM_Match) {
    ball->TrailOn = true;
    if (game.Actors.TrailTracer) game.Actors.TrailTracer->Reset();
  }

  const bool fair = LaunchHitBall(game, ball, CollisionContact);
  CollisionContact = false;
  if (!fair) return EndFoulLaunch(game, *ball);
  FollowFairBall(game, ball->Velocity);
}

void FBallState_FlyAS::Update(ABaseBall* ball, float seconds) {
  FGameBaseBall& game = *GetBaseballGame();
  flightTime_ += seconds;
  if (IsDistanceMode(game.PlayMode)) UpdateDistanceFlight(game, *ball);
  if (game.PlayMode == PM_FunAccuracy && !UpdateAccuracyFlight(game, *ball)) return;
  if (game.PlayMode == PM_FunHit && flightTime_ > 1) JudgeHitModeBall(game, *ball);
  // The match's flow takes over the hit once it is under way.
  if (game.PlayMode == PM_Match && flightTime_ > 0.5f && game.GameStateMachine &&
      !std::exchange(afterHitStarted_, true)) {
    game.ChangeGameState(GS_MatchAfterHit);
  }
  game.LastTickTime = seconds;
}

void FBallState_FlyAS::Exit(ABaseBall* ball) {
  FGameBaseBall& game = *GetBaseballGame();
  if (game.PlayMode != PM_FunHit) ball->SetTracer(false, {});
  if (auto* logic = game.GetLogic<FGameLogicFunAccuracy>()) {
    if (game.Actors.Arrow) game.Actors.Arrow->HideArrow();
    logic->InFlight = false;
  }
}

void FBallState_FlyAS::UpdateDistanceFlight(FGameBaseBall& game, ABaseBall& ball) {
  const float distance = ball.GetDistance();
  const float metres = distance / Field::kUnitsPerMetre;
  game.Hud.BallDistance.SetText(FString::Printf(L"%d m", static_cast<int>(metres)));
  if (auto* logic = game.GetLogic<FGameLogicFunPower>(); logic && distance != 0) {
    logic->CurrentDistance = metres;
  }
  game.CheckAchievements();
  game.UpdateAchievementPopups(0);

  if (!crowdDisappointed_ && distance > 3000 && ball.IsFoulBall()) {
    Sound::Play(Sound::kDisappoint);
    crowdDisappointed_ = true;
  }
  if (ball.Location.Z < Field::kGroundZ + 20) LandForDistance(game, ball);
}

bool FBallState_FlyAS::UpdateAccuracyFlight(FGameBaseBall& game, ABaseBall& ball) {
  if (!landed_ && ball.Location.Z < Field::kAccuracyCentre.Z + 20) {
    landed_ = true;
    game.Camera.SetCameraState(CS_None);
    const int points = AccuracyPoints(ball);
    game.GameLogic->OnBallResult(points, &ball);
    if (points > 0) game.Hud.ShowAccHitScore(true, FString::Printf(L"+%d", points));
  }
  if (flightTime_ > 3) {
    ball.SetBallState(BS_None);
    game.ScheduleNextTurn(FGameBaseBall::kTurnPause);
    return false;
  }
  if (game.Actors.Arrow && ball.GetDistance() > 500) game.Actors.Arrow->PointArrowAt(&ball);
  return true;
}

void FBallState_HitGrandStand::Enter(ABaseBall* /*ball*/) {
  timer_ = 1;
}

void FBallState_HitGrandStand::Update(ABaseBall* ball, float seconds) {
  timer_ -= seconds;
  if (timer_ < 0) ball->SetBallState(BS_None);
}

}  // namespace Corvane
