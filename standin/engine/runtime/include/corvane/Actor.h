#pragma once

#include <cstdint>
#include <optional>

#include "corvane/Collision.h"
#include "corvane/Math.h"
#include "corvane/Object.h"

namespace Corvane {

class FLevel;

/// A tint over an actor's own look.
struct FSpecialColor {
  int Enabled = 0;
  int BlendMode = 0;
  /// Alpha in the highest byte, then red, green and blue.
  std::uint32_t Color = 0xFF000000;
};

/// A thing in a level. It leaves its level when it is destroyed.
class CORVANE_API AActor : public OObject {
 public:
  CORVANE_CLASS(AActor)

  ~AActor() override;

  std::unique_ptr<FProperty> CreateProperty() override;
  void UpdateThis(FProperty* property) override;

  /// Tag, location, rotation, draw scale and hidden flag.
  FArchive& Serialize(FArchive& archive) override;

  /// Called once all actors of the level's file are there.
  virtual void OnLoaded(FLevel*) {}
  /// Called after the game's tick, unless the world is paused.
  virtual void OnTick(float) {}
  /// For an engine that draws; this one never calls it.
  virtual void Render() {}
  virtual FMatrix CalcLocalToWorld();

  /// Null while the actor is in none.
  FLevel* GetLevel() const { return level_; }
  const FString& GetActorTagString() const { return Tag; }
  /// Null for an actor without a `Shape`.
  PPrimitive* GetPrimitive() const { return Shape ? Shape->Primitive : nullptr; }

  /// Nothing blocks a move.
  void MoveTo(const FVector3& location) { Location = location; }
  void SetSpecialColor(int enabled, int blendMode, std::uint32_t color, int wholeActor = 1,
                       FLevel* level = nullptr);

  FString Tag;
  FVector3 Location;
  FRotator Rotation;
  std::optional<FVector3> DrawScale;
  int Hidden = 0;
  FSpecialColor SpecialColor;
  /// What line checks hit.
  std::optional<FCollisionShape> Shape;

  /// Drawing settings, which are only kept. A cull distance of 0 means always drawn.
  std::uint32_t ActorFlags = 0;
  float CullDistance = 10000;
  int LightLimit = 4;

 private:
  friend class FLevel;

  FLevel* level_ = nullptr;
};

/// An actor with a rigid model.
class CORVANE_API AStaticMesh : public AActor {
 public:
  CORVANE_CLASS(AStaticMesh)
};

/// The settings of a level's game.
class CORVANE_API AGameInfoBase : public AActor {
 public:
  CORVANE_CLASS(AGameInfoBase)
};

/// Casts a picture onto the ground.
class CORVANE_API AProjector : public AActor {
 public:
  CORVANE_CLASS(AProjector)
};

}  // namespace Corvane
