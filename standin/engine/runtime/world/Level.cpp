#include "corvane/Level.h"

namespace Corvane {

FLevel::~FLevel() {
  for (AActor* actor : actors_) actor->level_ = nullptr;
}

void FLevel::AddActor(AActor* actor) {
  if (actor->level_ == this) return;
  if (actor->level_) actor->level_->RemoveActor(actor);
  actor->level_ = this;
  actors_.Add(actor);
}

void FLevel::RemoveActor(AActor* actor) {
  if (actors_.RemoveItem(actor)) actor->level_ = nullptr;
}

int FLevel::FarMoveActor(AActor* actor, const FVector3& location, int, int, int) {
  if (actor) actor->MoveTo(location);
  return actor != nullptr;
}

void FLevel::Tick(float seconds) {
  // By index, since an actor's handlers may add others.
  for (int i = 0; i < actors_.Num(); ++i) actors_[i]->OnTick(seconds);
}

void FWorld::Tick(float seconds) {
  if (Paused) return;
  time_ += seconds;
  level_.Tick(seconds);
}

}  // namespace Corvane
