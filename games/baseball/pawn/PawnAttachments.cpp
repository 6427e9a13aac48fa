#include <algorithm>

#include "ball/BallStates.h"
#include "bat/BaseballBat.h"
#include "common/Geometry.h"
#include "common/States.h"
#include "game/GameBaseBall.h"
#include "inputhub/VirtualRemote.h"
#include "pawn/BaseballPawn.h"
#include "props/Props.h"

namespace Corvane {
namespace {

constexpr auto kLeftHandBone = L"Bip01 L Hand";
constexpr auto kRightHandBone = L"Bip01 R Hand";

}  // namespace

void ABaseballPawn::AddAttachment(AActor* actor, const FString& bone,
                                  const FVector3& locationOffset, const FRotator& rotationOffset,
                                  const FVector3& extra) {
  Attachments.Add({actor, bone, locationOffset, rotationOffset, extra});
}

int ABaseballPawn::RemoveAttachment(AActor* actor) {
  return Attachments.RemoveIf([actor](const FPawnAttach& each) { return each.Actor == actor; }) > 0;
}

void ABaseballPawn::SnapAttachments() {
  for (const FPawnAttach& attachment : Attachments) Snap(attachment);
}

void ABaseballPawn::Snap(const FPawnAttach& attachment) {
  FVector3 location;
  FRotator rotation;
  GetAttachmentLocRot(attachment.BoneName, location, rotation, attachment.LocationOffset,
                      attachment.RotationOffset, attachment.ExtraVector);
  Place(attachment.Actor, location, rotation);
}

void ABaseballPawn::UpdateAttachments(float seconds) {
  ABaseballBat* bat = GetBaseballGame()->Actors.Bat;
  for (const FPawnAttach& attachment : Attachments) {
    if (bat && attachment.Actor == bat) {
      CarryBat(*bat, attachment, seconds);
    } else {
      Snap(attachment);
    }
  }
}

void ABaseballPawn::CarryBat(ABaseballBat& bat, const FPawnAttach& attachment, float seconds) {
  // During a swing the grip sits elsewhere in the hand.
  constexpr FVector3 kSwingOffset{0, -7, 0};
  FVector3 location;
  FRotator rotation;
  GetAttachmentLocRot(attachment.BoneName, location, rotation, attachment.LocationOffset,
                      attachment.RotationOffset, attachment.ExtraVector);
  const bool inSwing = bat.Swinging || bat.Recovering;
  if (inSwing) {
    GetAttachmentLocRot(attachment.BoneName, SavedBatLocation, rotation, kSwingOffset,
                        attachment.RotationOffset, attachment.ExtraVector);
  }

  if (bat.RemoteBlendActive) return BlendBat(bat, location, seconds);
  if (GState<FBallState_FlyAS>.CollisionContact) return;
  bat.MoveWithHand(inSwing ? SavedBatLocation : location);
  bat.TurnWithHand(rotation);
}

void ABaseballPawn::BlendBat(ABaseballBat& bat, const FVector3& handLocation, float seconds) {
  const std::optional<SSensorData> euler = GetBaseballGame()->GetBatterEuler();
  // Without the batter's remote only the bat waits; the pawn's states and controller still run.
  if (!euler) return;
  if (BatBlend >= 1) {
    bat.RemoteBlendActive = false;
    BatBlend = 0;
    return;
  }
  BatBlend += 2 * seconds;
  bat.MoveWithHand(Mix(SavedBatLocation, handLocation, BatBlend));
  FRotator blended;
  bat.BlendBatToRemote(blended, FQuaternion::StaticFromRotator(bat.BlendFromRotation),
                       FQuaternion::StaticFromRotator(bat.GetRemoteRotation(*euler)), *euler,
                       BatBlend, seconds);
  BatBlend = std::clamp(BatBlend, 0.0f, 1.0f);
}

void ABaseballPawn::AttachBat() {
  ABaseballBat* bat = GetBaseballGame()->Actors.Bat;
  if (!bat) return;
  if (bat->Holder) bat->Holder->RemoveAttachment(bat);
  bat->Holder = this;
  AddAttachment(bat, L"Bip01 L Finger1Nub", {0, 0, 20}, {11599, 0, 31207});
}

void ABaseballPawn::AttachGlove(bool attach, bool catcherGlove) {
  if (!catcherGlove) {
    RemoveAttachment(WornGlove());
    if (!attach || !WornGlove()) return;
    if (GloveOnRight) return AddAttachment(RightGlove, kRightHandBone, {}, {-28768, -16384, 16384});
    return AddAttachment(LeftGlove, kLeftHandBone, {}, {32768, 11884, -16384});
  }
  if (!attach) {
    DropCatcherGlove();
    return;
  }
  const FGameBaseBall& game = *GetBaseballGame();
  AActor* mitt = game.Actors.CatcherGlove;
  for (AActor* held : {LeftGlove, RightGlove, mitt}) RemoveAttachment(held);
  RemoveAttachment(game.GameLogic->GetCurrentBall());
  if (mitt) AddAttachment(mitt, kLeftHandBone, {}, {32768, 10384, -16384});
}

int ABaseballPawn::DropCatcherGlove() {
  AActor* mitt = GetBaseballGame()->Actors.CatcherGlove;
  RemoveAttachment(mitt);
  Park(mitt);
  return 1;
}

void ABaseballPawn::TakeBallInRightHand(ABaseBall* ball, ABaseBall* release) {
  if (ball) {
    ball->ResetBall();
    ball->Holder = this;
    AddAttachment(ball, L"Bip01 R Finger2", {-4, 8, -6.7f}, {0, 0, 32768});
    ball->SetBallState(BS_InHand);
  }
  if (release) release->SetBallState(BS_None);
}

}  // namespace Corvane
