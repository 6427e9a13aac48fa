#include <cmath>

#include "ball/BaseBall.h"
#include "bat/BaseballBat.h"
#include "common/Random.h"
#include "common/Text.h"
#include "corvane/Clock.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicFunPower.h"

namespace Corvane {
namespace {

constexpr float kFollowThroughRate = 0.8f;
constexpr float kChainBlend = 0.2f;

/// Within a tenth of 1, so that no two waits look alike.
float RandomSwayRate() {
  for (;;) {
    const float deviation = GRandom.next() * 0.00003051851f - 0.5f;
    if (std::abs(deviation) <= 0.1f) return 1 + deviation;
  }
}

ABaseballBat* Bat() {
  return GetBaseballGame()->Actors.Bat;
}

void ThrowFromCatcher(ABaseBall* ball, const FVector3& from) {
  constexpr FVector3 kTarget{1452.63f, 1750.85f, -306.75f};
  if (!ball) return;
  const FVector3 direction = (kTarget - from).SafeNormal();
  ball->Velocity = direction * 3000;
  ball->Spin = direction * 500;
}

}  // namespace

void ABaseballPawn::PlayPawnAnim(const wchar_t* name, bool loop, float rate, float blend) {
  AnimName = name;
  if (CelebrateTimerOn && SameText(name, Anim::kRaiseCatch)) return;
  if (SameText(name, Anim::kCatchLow)) CatchShown = false;

  const FAnimRule* rule = FindAnimRule(FNameHash::Find(name));
  const EPawnAction action = rule ? rule->Action.value_or(PA_None) : PA_None;
  if (action == AnimState && IsContinuous(action)) return;
  if (action != PA_None) AnimState = action;
  if (action == PA_Run || action == PA_RunBackwards) SetRunDust(true);
  if (action == PA_FollowThrough && Bat()) Bat()->StopTracer();
  PlayAnim(0, name, action == PA_ReadyToBat ? RandomSwayRate() : rate, blend, loop);
  if (action == PA_ReadyToBat) SetPawnState(PS_Idle);
}

void ABaseballPawn::OnAnimNotify(int /*channel*/, FNameId /*sequence*/, const FString& notify) {
  FGameBaseBall* game = GetBaseballGame();
  if (!game) return;
  if (notify == L"ThrowBall") {
    ReleaseBall();
  } else if (notify == L"ThrowGrabBall") {
    TakeBallInRightHand(HeldBall, game->GameLogic->GetPreviousBall());
  } else if (notify == L"CatcherGrabBall") {
    TakeBallInRightHand(game->GameLogic->GetCurrentBall(), nullptr);
  } else if (notify == L"CatcherThrowBall") {
    ThrowFromCatcher(game->GameLogic->GetCurrentBall(), Location);
  } else if (notify == L"IgnoreSwing") {
    AnimState = PA_None;
  } else if (notify == L"RightStep") {
    KickUpGrass();
  } else if (notify == L"FSStart" || notify == L"FSReally" || notify == L"FSEnd") {
    if (auto* logic = game->GetLogic<FGameLogicFunPower>())
      logic->SpecialPitch = notify == L"FSReally";
  } else if (notify == L"StartContrlBatRotation" && Bat()) {
    Bat()->RemoteBlendActive = true;
    Bat()->BlendFromRotation = Bat()->Rotation;
  }
}

void ABaseballPawn::OnAnimEnd(int /*channel*/, FNameId sequence) {
  const FAnimRule* rule = FindAnimRule(sequence);
  if (!rule || !GetBaseballGame()) return;
  const FString ended = rule->Name;
  if (ended == Anim::kSwing) return EndSwing();
  if (ended == Anim::kDiveLeft || ended == Anim::kDiveRight) return EndDive();
  if (ended == Anim::kFollowThrough && Bat()) Bat()->Recovering = false;
  // Raising a catch is the one successor that is not a pose to stay in.
  if (rule->Next) PlayPawnAnim(rule->Next, !rule->Catches, 1, kChainBlend);
  if (rule->Catches) CatchShown = true;
}

void ABaseballPawn::PitchBall(ABaseBall* ball) {
  if (AnimState != PA_ReadyToPitch) return;
  FGameBaseBall& game = *GetBaseballGame();
  PlayPawnAnim(OverhandPitch ? Anim::kThrowOverhand : Anim::kThrowUnderhand, false);

  for (ABaseBall* each : game.Actors.Balls) RemoveAttachment(each);
  HeldBall = ball;
  if (!ball) return;
  // A pitch flies without a trail: only a hit ball is given one, and a trail left from the last
  // hit is taken off it here.
  ball->SetTracer(false, {});
  ball->ParkTimer = 0;
  ball->ParkArmed = false;
}

void ABaseballPawn::ReleaseBall() {
  if (!HeldBall) return;
  FGameBaseBall& game = *GetBaseballGame();
  SetPawnState(PS_Idle);
  if (game.StateId == GS_MainMenu) return;
  std::exchange(HeldBall, nullptr)->SetBallState(BS_FlyBS);
  game.Batter->WatchBall(true);
  if (game.PlayMode == PM_FunPower || game.PlayMode == PM_FunAccuracy) {
    game.Hud.SetBallMark(game.GameLogic->PitchNumber - 1, BM_Thrown);
  }
}

void ABaseballPawn::StartSwing(float swingValue) {
  if (AnimState != PA_ReadyToBat) return;
  PlayPawnAnim(Anim::kSwing, true, 2);
  PrevSwingFrame = SwingFrame = 0;
  SwingValue = swingValue;
  if (ABaseballBat* bat = Bat()) {
    bat->Swinging = bat->TracerOn = true;
    bat->SwingStartTime = static_cast<float>(appGetHightSystemTime());
  }
}

void ABaseballPawn::PoseSwing(float frame) {
  SetAnimFrame(0, frame);
  SnapAttachments();
  if (Bat()) Bat()->UpdateTipPoint();
}

void ABaseballPawn::SlowSwing() {
  if (AnimState != PA_Swing) return;
  const float frame = GetMeshInstance()->GetAnimFrame(0, 0);
  PlayAnim(0, Anim::kSwing);
  SetAnimFrame(0, frame - 0.06f);
}

void ABaseballPawn::EndSwing() {
  const FGameBaseBall& game = *GetBaseballGame();
  const ABaseBall* ball = game.GameLogic->GetCurrentBall();
  if (IsDistanceMode(game.PlayMode) && game.Camera.CameraState == CS_Looking && ball &&
      ball->BallState == BS_FlyAS) {
    WaitingAfterSwing = true;
    PlayPawnAnim(Anim::kWatchHit, true);
  } else {
    PlayPawnAnim(Anim::kFollowThrough, false, kFollowThroughRate);
  }
  if (ABaseballBat* bat = Bat()) {
    bat->Swinging = false;
    bat->Recovering = true;
    bat->SwingDuration = static_cast<float>(appGetHightSystemTime() - bat->SwingStartTime);
  }
}

void ABaseballPawn::EndWaitPose() {
  if (std::exchange(WaitingAfterSwing, false))
    PlayPawnAnim(Anim::kFollowThrough, false, kFollowThroughRate);
}

void ABaseballPawn::AbandonSwing() {
  WaitingAfterSwing = false;
  BatBlend = 0;
  if (ABaseballBat* bat = Bat()) bat->Swinging = bat->Recovering = bat->RemoteBlendActive = false;
}

void ABaseballPawn::EndDive() {
  Location = GetMeshInstance()->GetBoneCoords(L"bip01 Spine").Origin;
  StandOnGround();
  if (RunPath.IsEmpty()) {
    PlayPawnAnim(Anim::kHoldCatch, true);
    CatchShown = true;
    AnimState = PA_None;
    return;
  }
  const FVector3 way = RunPath[0] - Location;
  if (std::abs(way.X) <= 1 && std::abs(way.Y) <= 1) return;
  Running = true;
  PlayPawnAnim(Anim::kRun, true);
}

}  // namespace Corvane
