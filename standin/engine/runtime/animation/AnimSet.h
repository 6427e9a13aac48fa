#pragma once

#include <optional>
#include <vector>

#include "corvane/SkeletalMeshInstance.h"

namespace Corvane {

/// The way of one bone, in its pawn's space.
struct FBoneTrack {
  struct Key {
    float Frame = 0;
    FVector3 Location;
    FVector3 Degrees;
  };

  FCoords PoseAt(float frame) const;

  FString Bone;
  /// Never empty, and in the order of their frames. Every number runs straight from key to key.
  std::vector<Key> Keys;
  /// The keys describe what the bone holds. This leads from there back to the bone.
  FCoords BoneFromHeld;
};

struct FAnimNotify {
  float Frame = 0;
  FString Name;
};

struct FAnimSequence {
  FNameId Id = 0;
  /// At rate 1; above 0.
  float Seconds = 1;
  /// In the order of their frames.
  std::vector<FAnimNotify> Notifies;
  std::vector<FBoneTrack> Tracks;
};

/// The content of an animation file.
struct FAnimSet {
  /// Nothing, with a log line, when the file is missing or malformed.
  static std::optional<FAnimSet> Load(const FString& path);

  const FAnimSequence* FindSequence(const FString& name) const;
  /// The bone's track in `sequence`, which may be null, or else its track at rest; or null.
  const FBoneTrack* FindTrack(const FAnimSequence* sequence, const FString& bone) const;

  std::vector<FAnimSequence> Sequences;
  std::vector<FBoneTrack> RestTracks;
};

}  // namespace Corvane
