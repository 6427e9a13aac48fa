#pragma once

#include "corvane/Actor.h"
#include "corvane/Array.h"
#include "corvane/Journal.h"

namespace Corvane {

/// One kind of particle of an emitter.
struct FParticleSystem {
  bool IsFinished() const { return SecondsLeft <= 0; }

  int Disabled = 0;
  /// How long one playing lasts.
  float Seconds = 1;
  float SecondsLeft = 0;
};

/// A source of particles. Its playings are recorded.
class CORVANE_API AEmitter : public AActor {
 public:
  CORVANE_CLASS(AEmitter)

  struct Playing {
    FVector3 Location;
    FRotator Rotation;
  };

  void OnTick(float seconds) override;

  void Enable() { enabled_ = true; }
  void Disable() { enabled_ = false; }
  bool IsEnabled() const { return enabled_; }

  /// Goes to the place and starts its particle systems anew.
  void PlayEmitter(const FVector3& location, const FRotator& rotation);

  TArray<FParticleSystem> ParticleSystems;
  TJournal<Playing> Played;

 private:
  bool enabled_ = true;
};

/// A ribbon through points, which are recorded.
class CORVANE_API AXTracer : public AActor {
 public:
  CORVANE_CLASS(AXTracer)

  struct Point {
    FVector3 Location;
    float Time = 0;
  };

  void AddInterPoint(const FVector3& location, float time) { Points.Add({location, time}); }
  void Reset() { Points.Empty(); }

  /// Seconds for which a point would be drawn.
  float LifeTime = 1;
  TJournal<Point> Points;
};

}  // namespace Corvane
