#pragma once

#include "bat/BodyAvoidance.h"
#include "common/Actors.h"
#include "corvane/Effects.h"

namespace Corvane {

class ABaseballPawn;
struct SSensorData;

/// The ribbon that a swung bat draws.
class ABarTracer : public AXTracer {
 public:
  CORVANE_CLASS(ABarTracer)
};

/// A ghost of the bat: one shade of the trail of a swing, or the flash of a hit.
class AVirtualBaseballBat : public AActor {
 public:
  CORVANE_CLASS(AVirtualBaseballBat)

  FMatrix CalcLocalToWorld() override { return RaisedPivotToWorld(*this); }
};

/// The bat's pose on one tick of a swing.
struct BatFrameRotAndLoc {
  FVector3 Location;
  FRotator Rotation;
  float DeltaTime = 0;
};

/// The bat, whose location is its grip. It follows the remote while the batter waits, and the
/// batter's hand during a swing.
class ABaseballBat : public AActor {
 public:
  CORVANE_CLASS(ABaseballBat)

  ABaseballBat() { ActorFlags |= kMovableActorFlags; }

  FMatrix CalcLocalToWorld() override { return RaisedPivotToWorld(*this); }

  void UpdateBat(float seconds);
  void UpdateTipPoint();
  void UpdateHandlePoint();

  /// Takes the three angles from a remote's yaw, pitch and roll, and applies them.
  void FollowRemote(const SSensorData& euler);
  void ApplyBatAngles();
  /// The rotation that `FollowRemote` would give the bat.
  FRotator GetRemoteRotation(const SSensorData& euler) const;

  /// One step, at `share` of the way, of the return from a swing to the remote's pose.
  void BlendBatToRemote(FRotator& out, const FQuaternion& from, const FQuaternion& to,
                        const SSensorData& euler, float share, float seconds);

  /// Moves the bat together with the hand that holds it.
  void MoveWithHand(const FVector3& location);
  void TurnWithHand(const FRotator& rotation);

  void StartFlash();
  void StopTracer();

  /// Rotator units about the three axes, on top of `BaseRotation`.
  float AngleY = 0, AngleX = 0, AngleZ = 0;
  FRotator BaseRotation;
  FVector3 HomeLocation;

  bool Swinging = false;
  /// Set during the follow-through.
  bool Recovering = false;
  bool RemoteBlendActive = false;
  FRotator BlendFromRotation;
  /// Seconds.
  float SwingDuration = 0, SwingStartTime = 0;
  TArray<BatFrameRotAndLoc> SwingFrames;

  bool FlashActive = false;
  float FlashTime = 0;

  /// Set while the bat is held out of the batter's body, at `AvoidLocation`.
  bool BodyContact = false;
  FVector3 TipPoint, AvoidLocation, HandlePoint;
  ABaseballPawn* Holder = nullptr;
  ABarTracer* Tracer = nullptr;
  bool TracerOn = true;

 private:
  FRotator Turned(int aboutX, int aboutY, int aboutZ) const;
  void RecordSwingFrame(float seconds);
  void UpdateGhostTrail(float seconds);
  void UpdateFlash(float seconds);
  void KeepBatAboveGround();
  void AvoidBatterBody(float seconds);

  FBodyAvoidance avoidance_;
  /// Seconds of the move towards the avoidance curves after a swing.
  float avoidTimer_ = 0;
};

}  // namespace Corvane
