#pragma once

#include <memory>

#include "corvane/Actor.h"
#include "corvane/Array.h"

namespace Corvane {

/// An ordered list of actors, with the cache that owns those of its file.
class CORVANE_API FLevel {
 public:
  explicit FLevel(const FString& name = {}) : name_(name) {}
  ~FLevel();

  /// Adds the actors of a level file, each made by class name, given its values through
  /// `Serialize`, and then told `OnLoaded`. One of an unknown class is logged and left out.
  /// Gives 0, with a log line, when the file is missing or malformed.
  int Load(const FString& path);

  const FString& GetName() const { return name_; }
  const TArray<AActor*>& GetLevelActors() const { return actors_; }
  FObjectCache* GetObjectCache() { return &objects_; }
  FNameHash* GetNameHash() { return &names_; }

  /// Appends an actor that someone else owns, unless it is here already.
  void AddActor(AActor* actor);
  void RemoveActor(AActor* actor);

  /// Nothing blocks a move, so the three options have no effect. Gives 0 for a null actor.
  int FarMoveActor(AActor* actor, const FVector3& location, int test = 0, int noCheck = 0,
                   int attached = 0);

  /// Sweeps a box of half-size `extent` from `start` to `end`, both shifted by `offset`, past all
  /// actors but `source`. Gives 1 for a hit; a box that starts inside a shape hits it at once.
  int SingleLineCheck(FCheckResult& result, const AActor* source, const FVector3& end,
                      const FVector3& start, int traceFlags, const FVector3& extent = {},
                      const FVector3& offset = {}) const;

  void Tick(float seconds);

 private:
  FString name_;
  TArray<AActor*> actors_;
  FObjectCache objects_;
  FNameHash names_;
};

/// The level of a game, and its time.
class CORVANE_API FWorld {
 public:
  explicit FWorld(const FString& levelName = {}) : level_(levelName) {}

  /// Never null.
  FLevel* GetActiveLevel() { return &level_; }
  /// Seconds of level time.
  float GetTime() const { return time_; }

  void Tick(float seconds);

  /// Stops time, animations, emitters and scenes.
  int Paused = 0;

 private:
  FLevel level_;
  float time_ = 0;
};

}  // namespace Corvane
