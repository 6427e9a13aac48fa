#include "bat/BaseballBat.h"
#include "common/Geometry.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

constexpr int kTrailLength = 8;
constexpr int kFlashGhost = 9;
constexpr std::uint8_t kTrailAlpha = 40;
constexpr std::uint8_t kFullTrailAlpha = 80;
constexpr double kFlashSeconds = 0.15;

AVirtualBaseballBat* Ghost(int index) {
  return GetBaseballGame()->Actors.GetGhost(index);
}

/// Poses the ghosts along the recorded swing, newest first, and gives their number.
int PoseTrail(const TArray<BatFrameRotAndLoc>& frames, float seconds) {
  int ticksBack = 1;
  for (int number = 1; number <= kTrailLength; ++number) {
    const float spacing = number < 4 ? 0.0026667f : 0.0056f;
    while (ticksBack < frames.Num() && number * spacing >= ticksBack * seconds) {
      ++ticksBack;
    }
    if (ticksBack == frames.Num()) return number - 1;

    const BatFrameRotAndLoc& older = frames[frames.Num() - ticksBack - 1];
    const BatFrameRotAndLoc& newer = frames[frames.Num() - ticksBack];
    // Where the ghost's time falls between the two frames. Counting the ghosts of this gap alone
    // would be right only in the newest one: further back it would set them too far back, even
    // behind the older frame.
    const float share = (ticksBack * seconds - number * spacing) / seconds;
    const FQuaternion rotation =
        FQuaternion::StaticSlerp(FQuaternion::StaticFromRotator(older.Rotation),
                                 FQuaternion::StaticFromRotator(newer.Rotation), share);
    Place(Ghost(number - 1), Mix(older.Location, newer.Location, share), rotation.ToRotator());
  }
  return kTrailLength;
}

}  // namespace

void ABaseballBat::RecordSwingFrame(float seconds) {
  if (Swinging) SwingFrames.Add({Location, Rotation, seconds});
}

void ABaseballBat::UpdateGhostTrail(float seconds) {
  if (!Swinging) {
    for (int index = 0; index < kFlashGhost; ++index) SetHidden(Ghost(index), true);
    if (GetBaseballGame()->StateId == GS_Ready) Shade(this, 255);
    SwingFrames.Empty();
    return;
  }
  if (SwingFrames.Num() <= 2) return;
  const int count = PoseTrail(SwingFrames, seconds);
  for (int index = 0; index < count; ++index) {
    SetHidden(Ghost(index), false);
    Shade(Ghost(index), index == 0 && count == kTrailLength ? kFullTrailAlpha : kTrailAlpha);
  }
  if (count > 0) Shade(this, kTrailAlpha);
}

void ABaseballBat::StartFlash() {
  // From its first moment: a flash started part-way would be over at the next update.
  if (const AActor* first = Ghost(0)) Place(Ghost(kFlashGhost), first->Location, first->Rotation);
  FlashActive = true;
  FlashTime = 0;
}

void ABaseballBat::UpdateFlash(float seconds) {
  if (!FlashActive) return;
  FlashTime += seconds;
  // The opacity is far above 255, and its low byte is what is shown.
  const auto opacity = static_cast<std::int64_t>((1 - FlashTime * FlashTime) * 255 / kFlashSeconds);
  Shade(Ghost(kFlashGhost), static_cast<std::uint8_t>(opacity));
  FlashActive = FlashTime < kFlashSeconds;
  SetHidden(Ghost(kFlashGhost), !FlashActive);
  if (!FlashActive) FlashTime = 0;
}

}  // namespace Corvane
