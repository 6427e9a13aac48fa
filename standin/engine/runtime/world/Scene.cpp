#include "corvane/Scene.h"

namespace Corvane {

FArchive& ASceneManager::Serialize(FArchive& archive) {
  return AActor::Serialize(archive) << Length;
}

void ASceneManager::OnTick(float seconds) {
  if (!playing_) return;
  elapsed_ += seconds;
  if (elapsed_ < Length) return;
  playing_ = false;
  if (callback_) callback_->OnSceneFinished(this);
}

void ASceneManager::PlayScene(AActor*, ISceneCallback* callback) {
  callback_ = callback;
  elapsed_ = 0;
  playing_ = true;
  if (callback_) callback_->OnSceneStarted(this);
}

}  // namespace Corvane
