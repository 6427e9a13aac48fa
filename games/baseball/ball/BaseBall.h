#pragma once

#include "corvane/Actor.h"
#include "corvane/StateMachine.h"

namespace Corvane {

class ABaseBall;
class ABaseballPawn;

enum EBallState : int { BS_None, BS_InHand, BS_FlyBS, BS_FlyAS };

/// Runs a ball's states.
class FBaseballMachine : public TStateMachine<ABaseBall> {
 public:
  using TStateMachine::TStateMachine;
};

/// A ball: its flight and bounce, and where it is going.
class ABaseBall : public AActor {
 public:
  CORVANE_CLASS(ABaseBall)

  /// The cosine within which a ball counts as heading for the accuracy target: about 42 degrees.
  static constexpr float kTargetCone = 0.7417339f;

  ABaseBall();

  void OnLoaded(FLevel* level) override;
  void InitStateMachine();
  /// `id` is an `EBallState`; any other is only stored.
  void SetBallState(int id);

  virtual void UpdateBall(float seconds);
  void StepFlight(float seconds);
  void MoveBallTo(const FVector3& location);

  /// Stops the ball and moves it out of sight, where it starts to fall again.
  void StopAndPark();
  /// Parks the ball and ends whatever it was doing.
  void ResetBall();
  void LeaveHand();
  void SetTracer(bool on, const FString& tag);

  /// The distance from home along the ground.
  float GetDistance() const;
  /// The cosine between the ball's direction and the accuracy target's; -1 without a target.
  float GetTargetCosine() const;
  bool IsInTargetDirection() const;
  /// Whether the ball is beside the two foul lines, whose slope is taken as `tolerance` flatter.
  bool IsOutsideFoulLines(double tolerance = 0) const;
  bool IsFoulBall() const;
  void ClassifyHitZone();
  FVector3 PredictLanding() const;
  FVector3 GetTopPoint() const;

  /// Null until the ball is loaded.
  std::unique_ptr<FBaseballMachine> Machine;
  int BallState = BS_None;
  ABaseballPawn* Holder = nullptr;
  /// Units a second.
  FVector3 Velocity;
  /// Added to pitch, yaw and roll on every step.
  FVector3 Spin;
  float Radius = 11.3f;
  /// Seconds until a ball of the hit mode is parked, while `ParkArmed`.
  float ParkTimer = 0;
  bool ParkArmed = false;
  bool UseGravity = false;
  FVector3 PrevLocation;
  FVector3 LaunchVelocity;
  /// From 1, left of the field, through 3, the centre, to 5; 0 until it is classified.
  int HitZone = 0;
  bool TrailOn = false;

 private:
  void RaiseDust() const;
  void Bounce();
};

}  // namespace Corvane
