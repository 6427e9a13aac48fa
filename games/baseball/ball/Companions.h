#pragma once

#include "corvane/Actor.h"
#include "corvane/Effects.h"

/// The actors that accompany a flying ball.
namespace Corvane {

class ABaseBall;

/// The shadow below a ball, which shrinks as the ball rises.
class ABallShadow : public AActor {
 public:
  CORVANE_CLASS(ABallShadow)

  FArchive& Serialize(FArchive& archive) override;
  void FollowBall();

  ABaseBall* Ball = nullptr;
  /// The draw scale below a ball at height 0.
  float BaseSize = 0;
};

/// The arrow on the ground that points from the batter to the ball.
class Aarrow : public AStaticMesh {
 public:
  CORVANE_CLASS(Aarrow)

  void ParkArrow();
  void PointArrowAt(const ABaseBall* ball);
  void HideArrow();
};

/// The trail behind a hit ball.
class ABallTracerEmitter : public AEmitter {
 public:
  CORVANE_CLASS(ABallTracerEmitter)

  bool Active = false;
  /// Seconds since it was activated.
  float Elapsed = 0;
  AActor* Target = nullptr;
};

using FTracerPool = TArray<ABallTracerEmitter*>;

void ActivateTracer(ABallTracerEmitter* tracer, AActor* target);
/// A free tracer of that tag, or else the one that has run longest; null for an empty pool.
ABallTracerEmitter* PickBallTracer(const FTracerPool& pool, const FString& tag);
/// Gives `target` a trail of that tag, or takes its trail away whatever the tag.
void SetBallTracer(const FTracerPool& pool, bool on, AActor* target, const FString& tag);
void TickBallTracers(const FTracerPool& pool, float seconds);
void ClearBallTracers(const FTracerPool& pool);

}  // namespace Corvane
