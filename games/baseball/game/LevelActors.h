#pragma once

#include "corvane/Array.h"
#include "corvane/String.h"

namespace Corvane {

class AActor;
class Aarrow;
class ABallShadow;
class ABallTracerEmitter;
class ABarTracer;
class ABaseBall;
class ABaseballBat;
class ABaseballGlove;
class ABaseballHand;
class AEmitter;
class AGameInfoBase;
class AProjector;
class ASceneManager;
class AScorePlate;
class AStaticMesh;
class AVirtualBaseballBat;
class AXTracer;
class FLevel;

/// The actors that the game moves, borrowed from the level. Any of them may be missing.
struct FLevelActors {
  /// Finds the level's actors by class and tag, and puts them in their starting places.
  static FLevelActors Collect(FLevel& level);

  /// Null outside the list.
  ABaseBall* GetBall(int index) const { return Balls.IsValidIndex(index) ? Balls[index] : nullptr; }
  AVirtualBaseballBat* GetGhost(int index) const {
    return Ghosts.IsValidIndex(index) ? Ghosts[index] : nullptr;
  }
  /// The last scene of exactly that tag, or null.
  ASceneManager* FindScene(const FString& tag) const;

  AGameInfoBase* GameInfo = nullptr;
  TArray<ASceneManager*> Scenes;
  TArray<AProjector*> Projectors;

  TArray<ABaseBall*> Balls;
  TArray<ABallShadow*> Shadows;
  TArray<ABallTracerEmitter*> BallTracers;
  AXTracer* TrailTracer = nullptr;
  Aarrow* Arrow = nullptr;

  ABaseballBat* Bat = nullptr;
  ABarTracer* BarTracer = nullptr;
  /// In the level's order.
  TArray<AVirtualBaseballBat*> Ghosts;
  ABaseballHand* LeftHand = nullptr;
  ABaseballHand* RightHand = nullptr;
  TArray<ABaseballGlove*> Gloves;
  ABaseballGlove* CatcherGlove = nullptr;

  TArray<AScorePlate*> ScorePlates;
  AStaticMesh* MarkerMesh = nullptr;
  AStaticMesh* AirShip = nullptr;
  AEmitter* GrassEmitter = nullptr;
  AEmitter* SandEmitter = nullptr;
  /// The sparks of a soaring hit, and of any other.
  AEmitter* BestEmitter = nullptr;
  AEmitter* OffsetEmitter = nullptr;
};

/// Moves the airship on its endless way across the sky.
void UpdateAirShip(AActor* airShip, float seconds);

}  // namespace Corvane
