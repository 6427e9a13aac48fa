#pragma once

#include <cstdint>

#include "corvane/Actor.h"
#include "corvane/Collision.h"

/// What the module does to actors of any class. A null actor is skipped.
namespace Corvane {

/// The engine's flags for an actor that the game moves.
inline constexpr std::uint32_t kMovableActorFlags = 0x11;

/// What a line check can hit.
enum ETrace : int { TR_Ground = 0x86, TR_GroundAndPawns = 0x93, TR_Everything = 151 };

FLevel& ActiveLevel();

/// Moves the actor at once, whatever lies in between.
void Place(AActor* actor, const FVector3& location);
void Place(AActor* actor, const FVector3& location, const FRotator& rotation);

/// Moves the actor out of sight.
void Park(AActor* actor);

void SetHidden(AActor* actor, bool hidden);

/// Draws the actor as a black shade of that opacity.
void Shade(AActor* actor, std::uint8_t alpha);
void RemoveShade(AActor* actor);

/// Scales an actor that has a draw scale.
void Rescale(AActor* actor, float factor);

/// What a box of half-size `extent` meets first on its way; all is null when it meets nothing.
FCheckResult Trace(const AActor* source, const FVector3& start, const FVector3& end, ETrace targets,
                   const FVector3& extent = {});

/// The ground within `reach` above and below the actor.
FCheckResult TraceGround(const AActor* actor, float reach);

/// Whether the object exists and has `part` in its name. The level's names all carry a prefix, so
/// a name that starts with `part` does not count.
bool NameContains(const OObject* object, const FString& part);

/// The placement of the bats and the hands, whose models pivot 10 units above their origin.
FMatrix RaisedPivotToWorld(const AActor& actor);

}  // namespace Corvane
