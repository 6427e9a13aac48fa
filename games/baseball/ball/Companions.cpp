#include "ball/Companions.h"

#include <algorithm>
#include <cmath>

#include "ball/BaseBall.h"
#include "common/Actors.h"
#include "common/Field.h"

namespace Corvane {
namespace {

constexpr FVector3 kArrowAnchor{Field::kHome.X, Field::kHome.Y + 80, Field::kHome.Z - 30};

void Deactivate(ABallTracerEmitter& tracer) {
  tracer.Active = false;
  tracer.Target = nullptr;
  tracer.Hidden = true;
}

}  // namespace

FArchive& ABallShadow::Serialize(FArchive& archive) {
  AActor::Serialize(archive);
  ActorFlags |= kMovableActorFlags;
  BaseSize = 0.7f * (DrawScale ? DrawScale->X : 1);
  return archive;
}

void ABallShadow::FollowBall() {
  constexpr float kJustAboveGround = -315.346558f;
  constexpr float kVanishingHeight = 500;
  if (!Ball) return;
  MoveTo({Ball->Location.X, Ball->Location.Y, kJustAboveGround});
  const float size =
      BaseSize * std::abs(std::min(Ball->Location.Z, kVanishingHeight) / kVanishingHeight - 1);
  DrawScale = FVector3(size, size, size);
}

void Aarrow::ParkArrow() {
  ActorFlags |= kMovableActorFlags;
  Location = kArrowAnchor;
  Rotation = {};
  Hidden = true;
}

void Aarrow::PointArrowAt(const ABaseBall* ball) {
  constexpr float kModelLength = 145;
  Location = kArrowAnchor;
  Rotation = {0, (ball->Location - kArrowAnchor).ToRotator().Yaw + kTurn / 4, 0};
  DrawScale = FVector3(1, ball->GetDistance() / kModelLength, 1);
  Hidden = false;
}

void Aarrow::HideArrow() {
  Rotation = {};
  DrawScale = FVector3(1, 1, 1);
  Hidden = true;
}

void ActivateTracer(ABallTracerEmitter* tracer, AActor* target) {
  if (!tracer) return;
  tracer->Active = true;
  tracer->Elapsed = 0;
  tracer->Hidden = false;
  tracer->Target = target;
}

ABallTracerEmitter* PickBallTracer(const FTracerPool& pool, const FString& tag) {
  for (ABallTracerEmitter* tracer : pool) {
    if (!tracer->Active && tracer->GetActorTagString() == tag) return tracer;
  }
  return pool.IsEmpty() ? nullptr
                        : *std::ranges::max_element(pool, {}, &ABallTracerEmitter::Elapsed);
}

void SetBallTracer(const FTracerPool& pool, bool on, AActor* target, const FString& tag) {
  if (on) return ActivateTracer(PickBallTracer(pool, tag), target);
  const auto found = std::ranges::find(pool, target, &ABallTracerEmitter::Target);
  if (found == pool.end()) return;
  Deactivate(**found);
  (*found)->Elapsed = 0;
  Park(*found);
}

void TickBallTracers(const FTracerPool& pool, float seconds) {
  for (ABallTracerEmitter* tracer : pool) {
    if (!tracer->Active) continue;
    tracer->Elapsed += seconds;
    Place(tracer, tracer->Target->Location);
  }
}

void ClearBallTracers(const FTracerPool& pool) {
  for (ABallTracerEmitter* tracer : pool) Deactivate(*tracer);
}

}  // namespace Corvane
