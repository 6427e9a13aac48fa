#include "bat/BaseballBat.h"

#include <cmath>

#include "common/Geometry.h"
#include "corvane/Resources.h"
#include "game/GameBaseBall.h"
#include "inputhub/VirtualRemote.h"
#include "pawn/BaseballPawn.h"
#include "props/Props.h"

namespace Corvane {
namespace {

constexpr FVector3 kAxisX{1, 0, 0}, kAxisY{0, 1, 0}, kAxisZ{0, 0, 1};
/// From the actor's origin to where the model is drawn.
constexpr FVector3 kPivotDrop{0, 0, -10};
constexpr FVector3 kThickness{0, 6, 6};

ABaseballHand* RightHand() {
  return GetBaseballGame()->Actors.RightHand;
}

}  // namespace

void ABaseballBat::UpdateBat(float seconds) {
  RecordSwingFrame(seconds);
  UpdateGhostTrail(seconds);
  UpdateFlash(seconds);
  KeepBatAboveGround();
  if (!Recovering && !Swinging) AvoidBatterBody(seconds);
}

void ABaseballBat::UpdateTipPoint() {
  TipPoint = Location + Rotation.ToMatrix().GetRow(2) * 130;
}

void ABaseballBat::UpdateHandlePoint() {
  HandlePoint = Location + kPivotDrop + Rotation.ToMatrix().GetRow(2) * 30;
}

void ABaseballBat::FollowRemote(const SSensorData& euler) {
  AngleY = RemoteAngleToUnits(euler.y);
  AngleX = RemoteAngleToUnits(euler.z);
  AngleZ = RemoteAngleToUnits(-euler.x);
  ApplyBatAngles();
}

void ABaseballBat::ApplyBatAngles() {
  Rotation = Turned(AngleX, AngleY, AngleZ);
  if (ABaseballHand* hand = RightHand()) hand->Rotation = Turned(0, AngleY, AngleZ);
}

FRotator ABaseballBat::GetRemoteRotation(const SSensorData& euler) const {
  return Turned(RemoteAngleToUnits(euler.z), RemoteAngleToUnits(euler.y),
                RemoteAngleToUnits(-euler.x));
}

FRotator ABaseballBat::Turned(int aboutX, int aboutY, int aboutZ) const {
  return (FQuaternion::StaticFromRotator(BaseRotation) * FQuaternion::Rotation(kAxisX, aboutX) *
          FQuaternion::Rotation(kAxisY, aboutY) * FQuaternion::Rotation(kAxisZ, aboutZ))
      .ToRotator();
}

void ABaseballBat::BlendBatToRemote(FRotator& out, const FQuaternion& from, const FQuaternion& to,
                                    const SSensorData& euler, float share, float seconds) {
  out = FQuaternion::StaticSlerp(from, to, share).ToRotator();
  TurnWithHand(out);
  avoidTimer_ += seconds;
  const auto target = FBodyAvoidance::GetReturnTarget(Location, euler.x, euler.y);
  if (target && avoidTimer_ <= 0.5f) {
    MoveWithHand(Mix(Location, *target, 2 * avoidTimer_));
  } else {
    avoidTimer_ = 0;
  }
}

void ABaseballBat::MoveWithHand(const FVector3& location) {
  Place(this, location);
  Place(RightHand(), location);
}

void ABaseballBat::TurnWithHand(const FRotator& rotation) {
  Rotation = rotation;
  if (ABaseballHand* hand = RightHand()) hand->Rotation = rotation;
}

void ABaseballBat::StopTracer() {
  TracerOn = false;
  if (Tracer) Tracer->Reset();
}

void ABaseballBat::KeepBatAboveGround() {
  UpdateTipPoint();
  UpdateHandlePoint();
  const FCheckResult hit = Trace(this, TipPoint + kPivotDrop, HandlePoint, TR_Ground, kThickness);
  if (!hit.Actor || !NameContains(hit.Material, L"sadf") ||
      !NameContains(hit.Actor->GetPrimitive(), L"S_Orvik_Fb_shadi")) {
    return;
  }
  const std::optional<SSensorData> euler = GetBaseballGame()->GetBatterEuler();
  if (!euler || (euler->x == 0 && euler->y == 0 && euler->z == 0)) return;
  if (euler->y > -0.6f && euler->y < -0.5f) return;

  const float depth = std::abs(TipPoint.Z - hit.Location.Z);
  if (depth <= 5 || depth >= 50) return;
  avoidance_.GroundZ = Location.Z + depth - 4.5f;
  MoveWithHand({Location.X, Location.Y, avoidance_.GroundZ});
}

void ABaseballBat::AvoidBatterBody(float seconds) {
  const FGameBaseBall& game = *GetBaseballGame();
  UpdateTipPoint();
  UpdateHandlePoint();
  const FCheckResult hit =
      Trace(this, HandlePoint, TipPoint + kPivotDrop, TR_GroundAndPawns, kThickness);
  if (hit.Actor != game.Batter) {
    BodyContact = false;
    avoidance_ = {};
    return;
  }
  const std::optional<SSensorData> euler = game.GetBatterEuler();
  if (!euler) return;
  AvoidLocation = avoidance_.ComputeAvoidLocation(Location, euler->x, euler->y, seconds);
  MoveWithHand(AvoidLocation);
  BodyContact = true;
}

}  // namespace Corvane
