#include "game/LevelActors.h"

#include <ranges>

#include "ball/BaseBall.h"
#include "ball/Companions.h"
#include "bat/BaseballBat.h"
#include "common/Field.h"
#include "common/Text.h"
#include "corvane/Level.h"
#include "corvane/Scene.h"
#include "props/Props.h"
#include "props/RunningEmitter.h"

namespace Corvane {
namespace {

constexpr FVector3 kAirShipStart{29309, -38066, 8934};
constexpr int kGhostCount = 10;
constexpr float kBatScale = 0.8f;

struct Waypoint {
  const wchar_t* Tag;
  FVector3 Location;
  FRotator Rotation;
};

/// The opening scene's ride, which ends behind the batter. A pitch beyond one turn keeps the camera
/// from turning the long way round.
constexpr Waypoint kWaypoints[] = {
    {L"AInterpolationPoint1", {-384, 3482, -297}, {68264, 22572, 0}},
    {L"AInterpolationPoint2", {-189, 3191, -265}, {67065, 22572, 0}},
    {L"AInterpolationPoint3", Field::kBatterViewLocation, Field::kBatterViewRotation}};

void Take(FLevelActors& actors, AGameInfoBase* info) {
  actors.GameInfo = info;
}

void Take(FLevelActors& actors, ABallShadow* shadow) {
  actors.Shadows.Add(shadow);
}

void Take(FLevelActors& actors, ASceneManager* scene) {
  Park(scene);
  actors.Scenes.Add(scene);
}

void Take(FLevelActors&, AInterpolationPoint* point) {
  for (const Waypoint& waypoint : kWaypoints) {
    if (point->GetActorTagString() == waypoint.Tag)
      Place(point, waypoint.Location, waypoint.Rotation);
  }
}

void Take(FLevelActors& actors, AProjector* projector) {
  actors.Projectors.Add(projector);
}

void Take(FLevelActors& actors, ABaseBall* ball) {
  ball->CullDistance = 0;
  actors.Balls.Add(ball);
}

void Take(FLevelActors& actors, ABaseballBat* bat) {
  actors.Bat = bat;
}

void Take(FLevelActors& actors, AVirtualBaseballBat* ghost) {
  for (int digit = 0; digit < kGhostCount; ++digit) {
    if (ghost->GetActorTagString() == L"GhostBaseballBat" + NumberText(digit))
      actors.Ghosts.Add(ghost);
  }
}

void Take(FLevelActors& actors, ABaseballHand* hand) {
  if (hand->GetActorTagString() == L"ABaseballLHand") actors.LeftHand = hand;
  if (hand->GetActorTagString() == L"ABaseballRHand") actors.RightHand = hand;
}

void Take(FLevelActors& actors, ABaseballGlove* glove) {
  Park(glove);
  if (SameText(glove->GetActorTagString(), L"bushoushoutao")) {
    actors.CatcherGlove = glove;
  } else {
    actors.Gloves.Add(glove);
  }
}

void Take(FLevelActors& actors, ABarTracer* tracer) {
  actors.BarTracer = tracer;
}

void Take(FLevelActors& actors, AXTracer* tracer) {
  tracer->LifeTime = 0.25f;
  actors.TrailTracer = tracer;
}

void Take(FLevelActors& actors, ABallTracerEmitter* tracer) {
  tracer->CullDistance = 0;
  Park(tracer);
  actors.BallTracers.Add(tracer);
}

void Take(FLevelActors&, ARunningEmitter* emitter) {
  Park(emitter);
}

void Take(FLevelActors& actors, AScorePlate* plate) {
  actors.ScorePlates.Add(plate);
}

void Take(FLevelActors& actors, Aarrow* arrow) {
  arrow->ParkArrow();
  actors.Arrow = arrow;
}

void Take(FLevelActors& actors, AStaticMesh* mesh) {
  if (SameText(mesh->GetName(), L"M_Orvik_Baseball_Level\\StaticMeshActor23.AStaticMesh")) {
    mesh->ActorFlags |= kMovableActorFlags;
    actors.MarkerMesh = mesh;
  }
  if (SameText(mesh->GetActorTagString(), L"airShip")) {
    if (mesh->DrawScale) mesh->DrawScale = FVector3(0.6f, 0.6f, 0.6f);
    Place(mesh, kAirShipStart);
    actors.AirShip = mesh;
  }
}

void Take(FLevelActors& actors, AEmitter* emitter) {
  const FString& tag = emitter->GetActorTagString();
  if (SameText(tag, L"grass")) actors.GrassEmitter = emitter;
  if (SameText(tag, L"bolar")) actors.SandEmitter = emitter;
  if (SameText(tag, L"strikingbest")) actors.BestEmitter = emitter;
  if (SameText(tag, L"strikingoffset")) actors.OffsetEmitter = emitter;
}

/// Takes the actor as the first of the classes that it has.
template <class Class, class... Others>
void TakeAsFirstOf(FLevelActors& actors, AActor* actor) {
  if (Class* typed = Cast<Class>(actor)) return Take(actors, typed);
  if constexpr (sizeof...(Others) > 0) TakeAsFirstOf<Others...>(actors, actor);
}

}  // namespace

FLevelActors FLevelActors::Collect(FLevel& level) {
  FLevelActors actors;
  for (AActor* actor : level.GetLevelActors()) {
    // A class comes before its base.
    TakeAsFirstOf<AGameInfoBase, ABallShadow, ASceneManager, AInterpolationPoint, AProjector,
                  ABaseBall, ABaseballBat, AVirtualBaseballBat, ABaseballHand, ABaseballGlove,
                  ABarTracer, AXTracer, ABallTracerEmitter, ARunningEmitter, AScorePlate, Aarrow,
                  AStaticMesh, AEmitter>(actors, actor);
  }
  // By the shadow, so that a level with fewer shadows than balls leaves the last balls without one.
  for (int i = 0; i < actors.Shadows.Num(); ++i) actors.Shadows[i]->Ball = actors.GetBall(i);
  // After the walk, so that the bat takes its bar tracer wherever the level lists the two.
  if (actors.Bat) actors.Bat->Tracer = actors.BarTracer;
  Rescale(actors.Bat, kBatScale);
  for (int i = 0; i < kGhostCount; ++i) Rescale(actors.GetGhost(i), kBatScale);
  return actors;
}

ASceneManager* FLevelActors::FindScene(const FString& tag) const {
  for (ASceneManager* scene : std::views::reverse(Scenes)) {
    if (scene->GetActorTagString() == tag) return scene;
  }
  return nullptr;
}

void UpdateAirShip(AActor* airShip, float seconds) {
  if (!airShip) return;
  const FVector3 at = airShip->Location;
  if (at.X < -17410) return airShip->MoveTo(kAirShipStart);
  // Once it has passed the field, it hurries.
  const float step = (at.X < -4328 ? 100 : 6) * seconds;
  airShip->MoveTo({static_cast<float>(at.X - step * 33.32), at.Y + step * 17, at.Z - step});
}

}  // namespace Corvane
