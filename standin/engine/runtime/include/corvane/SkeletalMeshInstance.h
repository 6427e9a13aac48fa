#pragma once

#include <cstdint>
#include <memory>

#include "corvane/Map.h"
#include "corvane/Math.h"
#include "corvane/Object.h"

namespace Corvane {

class APawn;
struct FAnimSequence;
struct FAnimSet;

/// A place and an orientation.
struct FCoords {
  /// This pose, given relative to `parent`, in the parent's own space.
  FCoords Within(const FCoords& parent) const {
    return {parent.Origin + parent.Rotation.RotateVector(Origin), Rotation * parent.Rotation};
  }

  FVector3 Origin;
  FQuaternion Rotation;
};

/// The animated body of a pawn. There is one channel, whatever number is given, and no blending.
/// Frames run from 0 to 1. The case of animation and bone names does not matter.
class CORVANE_API FSkeletalMeshInstance {
 public:
  explicit FSkeletalMeshInstance(APawn& owner) : owner_(owner) {}

  /// Takes the animations of a file; a playing one goes on under its name.
  int LoadAnimations(const FString& path);

  /// Starts at frame 0. An unknown name gives 0 and stands still.
  int PlayAnim(int channel, const FString& name, float rate, float blend, int loop);
  const FString& GetAnimSeqName(int /*channel*/ = 0) const { return name_; }
  float GetAnimFrame(int /*channel*/ = 0, int /*layer*/ = 0) const { return frame_; }
  /// Poses the bones at once, and tells the pawn of nothing.
  void SetAnimFrame(int channel, float frame);
  float GetAnimRate(int /*channel*/ = 0) const { return rate_; }
  void SetAnimRate(int /*channel*/, float rate) { rate_ = rate; }

  /// The bone's pose in the world; that of the pawn when the animation has no track for it.
  FCoords GetBoneCoords(const FString& bone) const;

  /// Only recorded, in `BoneRotations`.
  void SetBoneRotation(const FString& bone, const FRotator& rotation, int space = 0,
                       float weight = 1);

  /// Advances, and tells the pawn in order of every notify and end that is passed.
  void Tick(float seconds);

  TMap<FString, FRotator> BoneRotations;
  /// Drawing settings, which are only kept.
  int BoneControlUsed = 0;
  std::uint8_t Brightness = 0;

 private:
  APawn& owner_;
  std::shared_ptr<const FAnimSet> animations_;
  const FAnimSequence* sequence_ = nullptr;
  FString name_;
  float frame_ = 0;
  float rate_ = 1;
  bool looping_ = false;
  bool playing_ = false;
  std::size_t nextNotify_ = 0;
  /// Counts jumps, by which a tick sees that a handler has taken over.
  unsigned jumps_ = 0;
};

}  // namespace Corvane
