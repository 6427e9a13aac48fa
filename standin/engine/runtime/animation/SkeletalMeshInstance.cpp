#include "corvane/SkeletalMeshInstance.h"

#include <algorithm>

#include "animation/AnimSet.h"
#include "corvane/Pawn.h"

namespace Corvane {

int FSkeletalMeshInstance::LoadAnimations(const FString& path) {
  auto loaded = FAnimSet::Load(path);
  if (!loaded) return 0;
  animations_ = std::make_shared<FAnimSet>(std::move(*loaded));
  sequence_ = animations_->FindSequence(name_);
  SetAnimFrame(0, frame_);
  return 1;
}

int FSkeletalMeshInstance::PlayAnim(int, const FString& name, float rate, float, int loop) {
  name_ = name;
  sequence_ = animations_ ? animations_->FindSequence(name_) : nullptr;
  rate_ = rate;
  looping_ = loop != 0;
  playing_ = true;
  frame_ = 0;
  nextNotify_ = 0;
  ++jumps_;
  return sequence_ != nullptr;
}

void FSkeletalMeshInstance::SetAnimFrame(int, float frame) {
  frame_ = frame > 0 ? std::min(frame, 1.0f) : 0;
  ++jumps_;
  if (!sequence_) return;
  const auto& notifies = sequence_->Notifies;
  nextNotify_ =
      std::ranges::upper_bound(notifies, frame_, {}, &FAnimNotify::Frame) - notifies.begin();
}

FCoords FSkeletalMeshInstance::GetBoneCoords(const FString& bone) const {
  const FCoords pawn{owner_.Location, FQuaternion::StaticFromRotator(owner_.Rotation)};
  const FBoneTrack* track = animations_ ? animations_->FindTrack(sequence_, bone) : nullptr;
  return track ? track->PoseAt(frame_).Within(pawn) : pawn;
}

void FSkeletalMeshInstance::SetBoneRotation(const FString& bone, const FRotator& rotation, int,
                                            float) {
  BoneRotations.Set(bone, rotation);
}

void FSkeletalMeshInstance::Tick(float seconds) {
  if (!sequence_) return;
  // A handler may load other animations, while it still reads the name that it was given.
  const auto keep = animations_;
  const FAnimSequence& sequence = *sequence_;
  const unsigned jumps = jumps_;
  double framesLeft = double{seconds} * rate_ / sequence.Seconds;
  while (playing_ && jumps == jumps_ && framesLeft >= 0) {
    const FAnimNotify* notify =
        nextNotify_ < sequence.Notifies.size() ? &sequence.Notifies[nextNotify_] : nullptr;
    const float stop = notify ? notify->Frame : 1;
    if (frame_ + framesLeft < stop) {
      frame_ = static_cast<float>(frame_ + framesLeft);
      return;
    }
    framesLeft = std::max(framesLeft - (stop - frame_), 0.0);
    frame_ = stop;
    if (notify) {
      ++nextNotify_;
      owner_.OnAnimNotify(0, sequence.Id, notify->Name);
      continue;
    }
    playing_ = looping_;
    if (looping_) {
      frame_ = 0;
      nextNotify_ = 0;
    }
    owner_.OnAnimEnd(0, sequence.Id);
  }
}

}  // namespace Corvane
