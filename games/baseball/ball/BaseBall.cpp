#include "ball/BaseBall.h"

#include <cmath>

#include "ball/BallStates.h"
#include "ball/Companions.h"
#include "common/Actors.h"
#include "common/Field.h"
#include "common/Geometry.h"
#include "common/States.h"
#include "corvane/Level.h"
#include "corvane/Root.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"

namespace Corvane {
namespace {

constexpr TStateRow<ABaseBall> kStates[] = {{BS_None, &GState<FBallState_None>},
                                            {BS_InHand, &GState<FBallState_InHand>},
                                            {BS_FlyBS, &GState<FBallState_FlyBS>},
                                            {BS_FlyAS, &GState<FBallState_FlyAS>}};

/// The slope of the line from home to `point`. Straight ahead it is infinite, which compares right.
float SlopeFromHome(const FVector3& point) {
  return (point.Y - Field::kHome.Y) / (point.X - Field::kHome.X);
}

std::int32_t Spun(std::int32_t angle, float spin) {
  return static_cast<std::int32_t>(static_cast<float>(angle) + spin);
}

}  // namespace

ABaseBall::ABaseBall() {
  ActorFlags |= kMovableActorFlags;
}

void ABaseBall::OnLoaded(FLevel* level) {
  AActor::OnLoaded(level);
  InitStateMachine();
}

void ABaseBall::InitStateMachine() {
  Machine = std::make_unique<FBaseballMachine>(this);
  SetBallState(BS_None);
}

void ABaseBall::SetBallState(int id) {
  SwitchState<ABaseBall>(Machine.get(), kStates, id, BallState);
}

void ABaseBall::UpdateBall(float seconds) {
  const FGameBaseBall& game = *GetBaseballGame();
  ParkTimer -= seconds;
  if (ParkTimer < 0 && ParkArmed && game.PlayMode == PM_FunHit) {
    StopAndPark();
    ParkArmed = false;
  }
  StepFlight(seconds);
  if (Machine) Machine->Update(seconds);
  if (game.PlayMode == PM_Match && TrailOn && game.Actors.TrailTracer) {
    game.Actors.TrailTracer->AddInterPoint(GetTopPoint(), GRoot.GetWorld()->GetTime());
  }
}

void ABaseBall::StepFlight(float seconds) {
  PrevLocation = Location;
  if (!UseGravity) {
    MoveBallTo(Location + Velocity * seconds);
    Rotation.Roll += 2000;
    return;
  }
  const FVector3 next = Velocity + GetBaseballGame()->Gravity * seconds * Field::kUnitsPerMetre;
  MoveBallTo(Location + (Velocity + next) * 0.5f * seconds);
  Velocity = next;
  Rotation = {Spun(Rotation.Pitch, Spin.X), Spun(Rotation.Yaw, Spin.Y),
              Spun(Rotation.Roll, Spin.Z)};
  if (Location.Z < Radius + Field::kGroundZ && std::abs(Velocity.Z) > 400) RaiseDust();
  Bounce();
}

void ABaseBall::RaiseDust() const {
  constexpr float kReach = 20;
  const AActor* ground = TraceGround(this, kReach).Actor;
  const FLevelActors& actors = GetBaseballGame()->Actors;
  const FVector3 above = Location + FVector3(0, 0, kReach);
  if (actors.SandEmitter && NameContains(ground, L"sad"))
    actors.SandEmitter->PlayEmitter(above, {});
  if (actors.GrassEmitter && NameContains(ground, L"caodi"))
    actors.GrassEmitter->PlayEmitter(above, {});
}

void ABaseBall::Bounce() {
  const EPlayMode mode = GetBaseballGame()->PlayMode;
  if (mode == PM_Match || mode == PM_None) return;
  const bool onPlate = mode == PM_FunAccuracy && IsInTargetDirection();
  const float ground = Radius + (onPlate ? Field::kAccuracyCentre.Z : Field::kGroundZ);
  if (Location.Z >= ground) return;

  Velocity = {Velocity.X / 1.1f, Velocity.Y / 1.1f, -Velocity.Z / (onPlate ? 2.1f : 2)};
  Spin = Spin / 5;
  MoveBallTo({Location.X, Location.Y, ground});
  SetTracer(false, {});
}

void ABaseBall::MoveBallTo(const FVector3& location) {
  Place(this, location);
}

void ABaseBall::StopAndPark() {
  Velocity = Spin = {};
  Park(this);
}

void ABaseBall::ResetBall() {
  // A ball left on a hand's bone would be carried back into sight at the pawn's next update.
  LeaveHand();
  StopAndPark();
  HitZone = 0;
  ParkTimer = 0;
  ParkArmed = false;
  UseGravity = true;
  SetBallState(BS_None);
}

void ABaseBall::LeaveHand() {
  if (Holder) Holder->RemoveAttachment(this);
  Holder = nullptr;
}

void ABaseBall::SetTracer(bool on, const FString& tag) {
  const FGameBaseBall& game = *GetBaseballGame();
  if (game.PlayMode != PM_Match) SetBallTracer(game.Actors.BallTracers, on, this, tag);
}

float ABaseBall::GetDistance() const {
  return (Location - Field::kHome).Size2D();
}

float ABaseBall::GetTargetCosine() const {
  const FAccuracyTarget* target = FindAccuracyTarget(GetBaseballGame()->AccuracyTarget);
  if (!target) return -1;
  const FVector3 way = Location - Field::kAccuracyCentre;
  return Cos2D(way.X, way.Y, target->Direction.X, target->Direction.Y);
}

bool ABaseBall::IsInTargetDirection() const {
  // A ball right on the centre has no direction, and counts as inside.
  return !(GetTargetCosine() < kTargetCone);
}

bool ABaseBall::IsOutsideFoulLines(double tolerance) const {
  const float left = std::abs(SlopeFromHome(Field::kLeftFoulPole));
  const float right = std::abs(SlopeFromHome(Field::kRightFoulPole));
  return std::abs(SlopeFromHome(Location)) < (left + right) * 0.5f - tolerance;
}

bool ABaseBall::IsFoulBall() const {
  return IsOutsideFoulLines() || Location.Y > Field::kHome.Y;
}

void ABaseBall::ClassifyHitZone() {
  const float slope = SlopeFromHome(Location);
  if (std::abs(slope) > 3) {
    HitZone = 3;
  } else if (slope > 0) {
    HitZone = slope < SlopeFromHome(Field::kLeftFoulPole) ? 1 : 2;
  } else if (slope < 0) {
    HitZone = slope > SlopeFromHome(Field::kRightFoulPole) ? 5 : 4;
  }
}

FVector3 ABaseBall::PredictLanding() const {
  FVector3 landing = GetTopPoint();
  const bool nearlyDown = std::abs(Velocity.Z) < 350 && Location.Z < Field::kGroundZ + 400;
  if (!nearlyDown) {
    const float gravity = GetModeRules(PM_Match).Gravity;
    landing +=
        Velocity * (std::abs((LaunchVelocity.Z + Velocity.Z) / gravity) / Field::kUnitsPerMetre);
  }
  landing.Z = Field::kGroundZ;
  return landing;
}

FVector3 ABaseBall::GetTopPoint() const {
  return Location + Rotation.ToMatrix().TransformVector3({0, 0, Radius});
}

}  // namespace Corvane
