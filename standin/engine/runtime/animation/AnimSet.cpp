#include "animation/AnimSet.h"

#include <algorithm>

#include "Attributes.h"
#include "corvane/Log.h"

namespace Corvane {
namespace {

constexpr float kShortestSeconds = 0.001f;

FCoords Inverse(const FCoords& pose) {
  const FQuaternion back{-pose.Rotation.X, -pose.Rotation.Y, -pose.Rotation.Z, pose.Rotation.W};
  return {back.RotateVector(-pose.Origin), back};
}

FCoords PoseOf(const FVector3& location, const FVector3& degrees) {
  return {location, FQuaternion::StaticFromRotator(FromDegrees(degrees))};
}

std::vector<FBoneTrack> ReadTracks(const FXmlNode& parent) {
  std::vector<FBoneTrack> tracks;
  for (const FXmlNode* node : ChildrenNamed(parent, L"Track")) {
    FBoneTrack track;
    track.Bone = node->GetAttribute(L"bone");
    track.BoneFromHeld =
        Inverse(PoseOf(ReadVector(*node, L"heldAt"), ReadVector(*node, L"heldTurned")));
    for (const FXmlNode* key : ChildrenNamed(*node, L"Key")) {
      track.Keys.push_back({ReadFloat(*key, L"frame"), ReadVector(*key, L"location"),
                            ReadVector(*key, L"rotation")});
    }
    std::ranges::stable_sort(track.Keys, {}, &FBoneTrack::Key::Frame);
    if (!track.Keys.empty()) tracks.push_back(std::move(track));
  }
  return tracks;
}

FAnimSequence ReadSequence(const FXmlNode& node) {
  FAnimSequence sequence{FNameHash::Find(node.GetAttribute(L"name")),
                         ReadFloat(node, L"seconds"),
                         {},
                         ReadTracks(node)};
  for (const FXmlNode* notify : ChildrenNamed(node, L"Notify")) {
    sequence.Notifies.push_back(
        {std::clamp(ReadFloat(*notify, L"frame"), 0.0f, 1.0f), notify->GetAttribute(L"name")});
  }
  std::ranges::stable_sort(sequence.Notifies, {}, &FAnimNotify::Frame);
  return sequence;
}

const FBoneTrack* FindBone(const std::vector<FBoneTrack>& tracks, const FString& bone) {
  const auto found = std::ranges::find_if(
      tracks, [&](const FBoneTrack& track) { return track.Bone.CompareNoCase(bone) == 0; });
  return found == tracks.end() ? nullptr : &*found;
}

}  // namespace

FCoords FBoneTrack::PoseAt(float frame) const {
  const auto next = std::ranges::upper_bound(Keys, frame, {}, &Key::Frame);
  const Key& from = next == Keys.begin() ? *next : *(next - 1);
  const Key& to = next == Keys.end() ? from : *next;
  const float share = &from == &to ? 0 : (frame - from.Frame) / (to.Frame - from.Frame);
  const auto between = [share](const FVector3& a, const FVector3& b) {
    return a + (b - a) * share;
  };
  return BoneFromHeld.Within(
      PoseOf(between(from.Location, to.Location), between(from.Degrees, to.Degrees)));
}

std::optional<FAnimSet> FAnimSet::Load(const FString& path) {
  FXmlFile file;
  if (!file.Load(path)) return std::nullopt;
  FAnimSet set{{}, ReadTracks(*file.RootNode())};
  for (const FXmlNode* node : ChildrenNamed(*file.RootNode(), L"Sequence")) {
    set.Sequences.push_back(ReadSequence(*node));
    if (set.Sequences.back().Seconds < kShortestSeconds) {
      appLog(L"The animation %s has no length, in %s", node->GetAttribute(L"name"), path);
      return std::nullopt;
    }
  }
  return set;
}

const FAnimSequence* FAnimSet::FindSequence(const FString& name) const {
  const auto found = std::ranges::find(Sequences, FNameHash::Find(name), &FAnimSequence::Id);
  return found == Sequences.end() ? nullptr : &*found;
}

const FBoneTrack* FAnimSet::FindTrack(const FAnimSequence* sequence, const FString& bone) const {
  const FBoneTrack* own = sequence ? FindBone(sequence->Tracks, bone) : nullptr;
  return own ? own : FindBone(RestTracks, bone);
}

}  // namespace Corvane
