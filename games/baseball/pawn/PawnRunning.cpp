#include "common/Actors.h"
#include "common/Field.h"
#include "corvane/Resources.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "props/RunningEmitter.h"

namespace Corvane {
namespace {

constexpr FVector3 kCelebrationPoint{-1295.17f, 2845.75f, Field::kGroundZ};
constexpr FVector3 kExitPoint{-84.08f, 4099.48f, Field::kGroundZ};

/// The squared distance within which a runner is at a point.
constexpr float kNear = 10;
constexpr int kLeavingField = -1;
constexpr float kGroundReach = 100;
constexpr float kRestBlend = 0.1f;

float SquaredDistance(const FVector3& a, const FVector3& b) {
  return (a - b).Dot(a - b);
}

float SquaredSize2D(const FVector3& v) {
  return v.X * v.X + v.Y * v.Y;
}

bool IsSand(const FCheckResult& ground) {
  return NameContains(ground.Material, L"sad");
}

const wchar_t* RestAnimation(EPawnRole role) {
  switch (role) {
    case PR_Batter:
      return Anim::kBatterIdle;
    case PR_Pitcher:
      return Anim::kPitcherIdle;
    case PR_Catcher:
      return Anim::kCatcherRest;
    case PR_Infielder:
    case PR_Outfielder:
      return Anim::kFielderRest;
    default:
      return nullptr;
  }
}

}  // namespace

void ABaseballPawn::RunAlongPath(float seconds) {
  if ((AnimState != PA_Run && AnimState != PA_RunBackwards) || RunPath.IsEmpty()) return;
  const FVector3 way = RunPath[0] - Location;
  const FVector3 step = way.SafeNormal() * RunSpeed * seconds;
  if (4 * SquaredSize2D(step) >= SquaredSize2D(way) || SquaredSize2D(way) < 1)
    return ReachPathPoint();
  StepTowards(way, step);
}

void ABaseballPawn::StepTowards(const FVector3& way, const FVector3& step) {
  Place(this, {Location.X + step.X, Location.Y + step.Y, Field::kGroundZ},
        {0, way.ToRotator().Yaw, 0});
  if (!IsSand(StandOnGround()) || !RunEmitter) return;
  const FVector3 backwards = -way.SafeNormal();
  SetRunDust(true);
  Place(RunEmitter, Location + FVector3(0, 0, 20) + backwards * 20, backwards.ToRotator());
}

void ABaseballPawn::ReachPathPoint() {
  FGameBaseBall& game = *GetBaseballGame();
  Location = RunPath[0];
  RunPath.Remove(0);
  if (Role == PR_Runner && game.StateId == GS_BaseRunning) {
    const float fromCelebration = SquaredDistance(Location, kCelebrationPoint);
    if (fromCelebration < kNear) {
      AnimState = PA_None;
      PlayPawnAnim(Anim::kRunHappily, true, RunSpeed / 800, kRestBlend);
    }
    if (fromCelebration > kNear) game.EmitterPool.Play(EET_BaseDust, Location + FVector3(0, 0, 10));
    if (SquaredDistance(Location, Field::kHomePlate) < kNear)
      game.GameLogic->OnBallResult(1, nullptr);
  }
  if (RunPath.IsEmpty()) ArriveAtPathEnd();
}

void ABaseballPawn::ArriveAtPathEnd() {
  SetRunDust(false);
  Running = false;
  const int state = GetBaseballGame()->StateId;
  if (state == GS_BaseRunning && Role == PR_Runner) return EndBaseRun();
  if (state == GS_PlayerRunintoCount || state == GS_Ingame || state == GS_IntroBatter ||
      state == GS_BaseRunning) {
    Rotation = HomeRotation;
    if (const wchar_t* rest = RestAnimation(Role)) PlayPawnAnim(rest, true, 1, kRestBlend);
  } else if (state == GS_MatchAfterHit && !CelebrateTimerOn) {
    PlayPawnAnim(Anim::kFielderRest, true, 1, kRestBlend);
    Rotation = HomeRotation;
    if (Role == PR_Pitcher) Rotation.Yaw -= kTurn / 4;
  }
}

void ABaseballPawn::EndBaseRun() {
  if (BasesRun > 3) {
    Running = true;
    RunPath.Append({Field::kHomePlate, kExitPoint});
    BasesRun = kLeavingField;
  } else if (BasesRun == kLeavingField) {
    Park(this);
    Role = PR_None;
  } else {
    PlayPawnAnim(Anim::kOpening, true, 1, kRestBlend);
    Turning = true;
  }
}

void ABaseballPawn::FinishTurn() {
  TurnRotation = (Field::kHome - Location).ToRotator();
  Rotation.Yaw = TurnRotation.Yaw;
  Turning = false;
}

void ABaseballPawn::KickUpGrass() {
  const FCheckResult ground = TraceGround(this, kGroundReach);
  if (!ground.Actor || !ground.Material || IsSand(ground)) return;
  SetRunDust(false);
  GetBaseballGame()->EmitterPool.Play(EET_RunningGrass, Location + FVector3(0, 0, 15));
}

void ABaseballPawn::SetRunDust(bool on) {
  if (RunEmitter) on ? RunEmitter->Enable() : RunEmitter->Disable();
}

FCheckResult ABaseballPawn::StandOnGround() {
  const FCheckResult ground = TraceGround(this, kGroundReach);
  Location.Z = ground.Actor ? ground.Location.Z : Field::kGroundZ;
  return ground;
}

}  // namespace Corvane
