#pragma once

#include <array>

#include "corvane/Effects.h"
#include "corvane/Property.h"

namespace Corvane {

/// What a running pawn kicks up.
enum EET : int { EET_RunningDust, EET_RunningGrass, EET_BaseDust, EET_Max };

/// A puff of dust or grass, which returns to its pool when its particles are done.
class ARunningEmitter : public AEmitter {
 public:
  CORVANE_CLASS(ARunningEmitter)

  std::unique_ptr<FProperty> CreateProperty() override;
  void UpdateThis(FProperty* property) override;
  FArchive& Serialize(FArchive& archive) override;
  void OnTick(float seconds) override;

  EET Type = EET_RunningDust;
  bool InUse = false;
  /// Seconds since the pool handed it out.
  double Elapsed = 0;
};

/// The editor's sheet for an `ARunningEmitter`.
class FRunningEmitterProperty : public FActorProperty {
 public:
  CORVANE_CLASS(FRunningEmitterProperty)

  FRunningEmitterProperty();
};

/// Lends out emitters by type.
struct FRunningEmitterPool {
  /// Enables an emitter that is not in use and marks it; null when there is none.
  ARunningEmitter* GetFreeEmitter(int type);

  /// Plays a free emitter, if there is one.
  void Play(EET type, const FVector3& location);

  std::array<TArray<ARunningEmitter*>, EET_Max> Emitters;
};

}  // namespace Corvane
