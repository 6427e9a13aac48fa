#pragma once

#include "corvane/Actor.h"
#include "corvane/Map.h"
#include "corvane/SkeletalMeshInstance.h"

namespace Corvane {

/// A piece of a pawn's look: 0 is the body, the others are clothes.
struct FPawnComponent {
  PSkeletalMesh* Mesh = nullptr;
  float DepthBias = 0;
};

/// The room that a pawn claims among others. It is only kept, since nothing blocks a move.
struct FPawnCylinder {
  float Radius = 0;
  float Height = 0;
  int Enabled = 0;
};

/// An actor made of components.
class CORVANE_API AComponentActor : public AActor {
 public:
  CORVANE_CLASS(AComponentActor)
};

/// An animated character. Line checks hit its trunk, a box behind its hands.
class CORVANE_API APawn : public AComponentActor {
 public:
  CORVANE_CLASS(APawn)

  static constexpr int kComponentCount = 3;

  APawn();

  void OnTick(float seconds) override { mesh_.Tick(seconds); }

  /// `sequence` is the `FNameHash` id of the animation. A looping one ends at every wrap.
  /// Both may start another animation.
  virtual void OnAnimNotify(int /*channel*/, FNameId /*sequence*/, const FString& /*notify*/) {}
  virtual void OnAnimEnd(int /*channel*/, FNameId /*sequence*/) {}

  /// Never null.
  FSkeletalMeshInstance* GetMeshInstance() { return &mesh_; }

  /// `path` is below the data root, with "*" after a package's name. Gives 0, with a log line,
  /// when the file is missing or malformed.
  int LoadAnimationFromFile(const FString& path);
  int PlayAnim(int channel, const FString& name, float rate = 1, float blend = 0, int loop = 0) {
    return mesh_.PlayAnim(channel, name, rate, blend, loop);
  }
  void SetAnimFrame(int channel, float frame) { mesh_.SetAnimFrame(channel, frame); }

  /// The world pose of something held at `bone`. The first two offsets are in the bone's own
  /// space, the last in the world's.
  void GetAttachmentLocRot(const FString& bone, FVector3& location, FRotator& rotation,
                           const FVector3& locationOffset, const FRotator& rotationOffset,
                           const FVector3& worldOffset = {}) const;

  /// The name of character `CharacterIndex`; empty when there is none.
  FString GetNickName() const;

  /// The look is only recorded, in the members below.
  int LoadFromFile(const FString& path);
  void BuildAnimations() { ++Rebuilds; }
  void SetPawnComponent(int index, PSkeletalMesh* mesh);
  /// Null for an index out of range.
  FPawnComponent* GetComponent(int index);
  void SetBodySkin(OMaterial* skin) { BodySkin = skin; }
  void ProducePhotosEx(int character) { PhotoCharacter = character; }

  int CharacterIndex = -1;
  int PhotoCharacter = -1;
  int Rebuilds = 0;
  FString BodyFile;
  OMaterial* BodySkin = nullptr;
  OTexture* HeadPicture = nullptr;
  FPawnCylinder Cylinder;
  /// Items by resource type.
  TMap<int, int> Dressing;

 private:
  FSkeletalMeshInstance mesh_{*this};
  FPawnComponent components_[kComponentCount];
};

/// A pawn that shows one of the account's characters.
class CORVANE_API APlayerPawn : public APawn {
 public:
  CORVANE_CLASS(APlayerPawn)

  /// A pawn is animated and hit only while it is in a level.
  void AddtoLevel(FLevel* level);
  void TakeEffectEdit() { ++Rebuilds; }

  /// Becomes that character, joins the active level and loads the animations.
  int InitPawnByIndex(int character, const FString& animationPath);
};

}  // namespace Corvane
