#include "corvane/Effects.h"

namespace Corvane {

void AEmitter::OnTick(float seconds) {
  for (FParticleSystem& system : ParticleSystems) {
    if (!system.IsFinished()) system.SecondsLeft -= seconds;
  }
}

void AEmitter::PlayEmitter(const FVector3& location, const FRotator& rotation) {
  Played.Add({location, rotation});
  Location = location;
  Rotation = rotation;
  for (FParticleSystem& system : ParticleSystems) system.SecondsLeft = system.Seconds;
}

}  // namespace Corvane
