#include "common/Actors.h"

#include "common/Field.h"
#include "common/Geometry.h"
#include "corvane/Level.h"
#include "corvane/Root.h"

namespace Corvane {

FLevel& ActiveLevel() {
  return *GRoot.GetWorld()->GetActiveLevel();
}

void Place(AActor* actor, const FVector3& location) {
  if (actor) ActiveLevel().FarMoveActor(actor, location, 0, 1, 0);
}

void Place(AActor* actor, const FVector3& location, const FRotator& rotation) {
  Place(actor, location);
  if (actor) actor->Rotation = rotation;
}

void Park(AActor* actor) {
  Place(actor, Field::kParking);
}

void SetHidden(AActor* actor, bool hidden) {
  if (actor) actor->Hidden = hidden;
}

void Shade(AActor* actor, std::uint8_t alpha) {
  if (actor) actor->SetSpecialColor(1, 6, std::uint32_t{alpha} << 24);
}

void RemoveShade(AActor* actor) {
  if (actor) actor->SetSpecialColor(0, 5, 0xFF000000);
}

void Rescale(AActor* actor, float factor) {
  if (actor && actor->DrawScale) *actor->DrawScale *= factor;
}

FCheckResult Trace(const AActor* source, const FVector3& start, const FVector3& end, ETrace targets,
                   const FVector3& extent) {
  FCheckResult hit;
  ActiveLevel().SingleLineCheck(hit, source, end, start, targets, extent);
  return hit;
}

FCheckResult TraceGround(const AActor* actor, float reach) {
  const FVector3 up{0, 0, reach};
  return Trace(actor, actor->Location + up, actor->Location - up, TR_Ground);
}

bool NameContains(const OObject* object, const FString& part) {
  return object && object->GetName().Find(part) > 0;
}

FMatrix RaisedPivotToWorld(const AActor& actor) {
  constexpr FVector3 kPivot{0, 0, 10};
  return FMatrix::Translation(kPivot) *
         FMatrix::Scale(actor.DrawScale.value_or(FVector3(1, 1, 1))) *
         RotationMatrixFromRotator(actor.Rotation) * FMatrix::Translation(actor.Location) *
         FMatrix::Translation(-kPivot);
}

}  // namespace Corvane
