#pragma once

#include "corvane/Actor.h"

namespace Corvane {

class ASceneManager;

/// Hears of a scene's start and end.
class CORVANE_API ISceneCallback {
 public:
  virtual ~ISceneCallback() = default;
  virtual void OnSceneStarted(ASceneManager*) {}
  virtual void OnSceneFinished(ASceneManager* scene) = 0;
};

/// A scripted camera ride. Here it only takes its time.
class CORVANE_API ASceneManager : public AActor {
 public:
  CORVANE_CLASS(ASceneManager)

  /// The actor's values, then `Length`.
  FArchive& Serialize(FArchive& archive) override;
  void OnTick(float seconds) override;

  /// Starts from the beginning, also while it plays. The callback may be null, and may play again.
  void PlayScene(AActor* viewer, ISceneCallback* callback);
  /// Calls nothing.
  void StopScene() { playing_ = false; }
  bool IsPlaying() const { return playing_; }

  /// Seconds.
  float Length = 0;

 private:
  ISceneCallback* callback_ = nullptr;
  float elapsed_ = 0;
  bool playing_ = false;
};

/// A point that a scene's camera passes.
class CORVANE_API AInterpolationPoint : public AActor {
 public:
  CORVANE_CLASS(AInterpolationPoint)
};

}  // namespace Corvane
