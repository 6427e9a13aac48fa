#include <algorithm>
#include <cmath>

#include "ball/BaseBall.h"
#include "common/Geometry.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"

namespace Corvane {
namespace {

constexpr int kTurnLimit = 12288;
constexpr int kTiltLimit = 8192;

const FString kHeadBone = L"BoneHeadAttach";

/// The turn of the head with which a pawn sees `target` from that height.
FRotator LookFrom(const AActor& pawn, float height, const FVector3& target) {
  FRotator look = pawn.Rotation - (target - pawn.Location - FVector3(0, 0, height)).ToRotator();
  NormalizeRotator(&look);
  return look;
}

}  // namespace

void ABaseballPawn::WatchBall(bool watch) {
  HeadTracking = watch;
  HeadReturning = !watch;
}

void ABaseballPawn::LookAtBall(const ABaseBall* ball) {
  GetMeshInstance()->BoneControlUsed = 1;
  if (!ball || (ball->BallState != BS_FlyBS && ball->BallState != BS_FlyAS)) return;
  if (Role == PR_Pitcher && AnimState == PA_Throw) return;
  if (Role == PR_Batter && (AnimState == PA_Swing || AnimState == PA_FollowThrough)) return;

  HeadRotation = LookFrom(*this, 100, ball->GetTopPoint());
  if (AnimState != PA_RunBackwards) {
    const bool standsSideways = (Role == PR_Batter || Role == PR_Pitcher) && !WaitingAfterSwing &&
                                GetBaseballGame()->StateId != GS_MatchAfterHit;
    const int ahead = standsSideways ? -8192 : 0;
    HeadRotation.Pitch = std::clamp(HeadRotation.Pitch, -kTiltLimit, kTiltLimit);
    HeadRotation.Yaw = std::clamp(HeadRotation.Yaw, ahead - kTurnLimit, ahead + kTurnLimit);
  }
  GetMeshInstance()->SetBoneRotation(kHeadBone, HeadRotation);
}

void ABaseballPawn::ReturnHead() {
  HeadRotation.Pitch = static_cast<int>(HeadRotation.Pitch / 1.1);
  HeadRotation.Yaw = static_cast<int>(HeadRotation.Yaw / 1.1);
  GetMeshInstance()->SetBoneRotation(kHeadBone, HeadRotation);
  if (HeadRotation.Pitch < 5 && HeadRotation.Yaw < 5) HeadReturning = false;
}

void ABaseballPawn::TurnHeadTowards(const FVector3& target, float seconds) {
  FRotator wanted = LookFrom(*this, 125, target);
  if (wanted.Pitch < 0) {
    // The further aside the head is turned, the more of a look upwards becomes a tilt.
    const float aside = static_cast<float>(wanted.Yaw) / kTurnLimit;
    wanted.Roll = static_cast<int>(wanted.Pitch * aside);
    wanted.Pitch = static_cast<int>((1 - std::abs(aside)) * wanted.Pitch);
  }
  const FRotator left = wanted - HeadLook;
  const auto step = [seconds](int angle) { return static_cast<int>(5 * seconds * angle); };
  HeadLook += {step(left.Pitch), step(left.Yaw), step(left.Roll)};
  NormalizeRotator(&HeadLook);

  const auto limited = [](const FRotator& look) {
    return FRotator(std::clamp(look.Pitch, -kTurnLimit, kTurnLimit),
                    std::clamp(look.Yaw, -kTurnLimit, kTurnLimit),
                    std::clamp(look.Roll, -kTiltLimit, kTiltLimit));
  };
  if (GetBaseballGame()->StateId != GS_MatchAfterHit) {
    HeadLook = limited(HeadLook);
  } else if (limited(wanted) != wanted) {
    HeadLook = {};
  }
  GetMeshInstance()->SetBoneRotation(kHeadBone, HeadLook);
}

}  // namespace Corvane
