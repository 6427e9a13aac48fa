#include <cmath>

#include "ball/BallStates.h"
#include "ball/Launch.h"
#include "bat/BaseballBat.h"
#include "common/Field.h"
#include "common/Geometry.h"
#include "common/Sounds.h"
#include "common/States.h"
#include "common/Text.h"
#include "corvane/Log.h"
#include "corvane/Resources.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicFunHit.h"
#include "scoring/GameNoviceTask.h"

namespace Corvane {
namespace {

constexpr float kPastPlateY = Field::kPlateLineY - 20;
constexpr float kSwingPromptY = Field::kPlateLineY - 800;
constexpr float kFarAway = 100000;

/// How far apart along the pitch bat and ball may be, and still meet.
constexpr float kContactReach = 30;
constexpr float kBeginnerContactReach = 200;
/// A step this near is taken without looking for a nearer one.
constexpr float kNearEnough = 20;

/// Whether the game waits for this batter's swing and forgives its timing.
bool HelpsBatter(const FGameBaseBall& game) {
  if (const auto* task = game.GetLogic<FGameNoviceTask>()) return task->Hits == 0;
  return game.PlayMode == PM_FunPower && game.StartInfo.ShowHint;
}

void EndMissedPitch(FGameBaseBall& game, ABaseBall& ball) {
  if (!IsDistanceMode(game.PlayMode)) game.GameLogic->OnBallResult(0, &ball);
  ball.ResetBall();
  game.ScheduleNextTurn(FGameBaseBall::kTurnPause);
  if (IsDistanceMode(game.PlayMode)) game.GameLogic->OnBallResult(0, nullptr);
}

/// The point three quarters of the way from grip to tip.
FVector3 GetBatAimPoint(const ABaseballBat& bat) {
  return Mix(bat.Location, bat.TipPoint, 0.75f);
}

/// Whether the ball is about to run into the bat.
bool CheckBatCollision(const ABaseBall* ball) {
  const FCheckResult hit =
      Trace(ball, ball->Location, ball->Location + FVector3(0, 10, 0), TR_Everything, {7, 30, 7});
  if (!hit.Actor || !hit.Primitive) return false;
  appLog(L"ABaseBall::UpdateLocation SingleLineCheck::%s ActorName::%s\n", hit.Actor->GetName(),
         hit.Primitive->GetName());
  return NameContains(hit.Actor, L"T_Orvik_Fb_props") &&
         NameContains(hit.Primitive, L"S_Orvik_Fb_qiubang");
}

}  // namespace

void FBallState_FlyBS::Enter(ABaseBall* ball) {
  FGameBaseBall& game = *GetBaseballGame();
  const int pitchNumber = game.GameLogic->PitchNumber;
  if (game.StateId == GS_Ingame && game.ShowsSwingTip(pitchNumber)) game.Hud.ShowSwingTip();
  ball->UseGravity = true;
  ball->SetTracer(false, {});
  swingPromptDone_ = false;
  Sound::Play(Sound::kThrow, ball);
  ball->LeaveHand();
  if (game.PlayMode == PM_Match) return;

  game.Gravity = {};
  ball->MoveBallTo(Field::kReleasePoint);
  if (const auto* logic = game.GetLogic<FGameLogicFunHit>()) {
    LaunchHitModePitch(game, ball);
    logic->ShowCounters();
  } else if (game.PlayMode == PM_FunAccuracy) {
    LaunchAccuracyPitch(game, ball);
  } else {
    LaunchPowerPitch(game, ball);
  }
}

void FBallState_FlyBS::Update(ABaseBall* ball, float /*seconds*/) {
  FGameBaseBall& game = *GetBaseballGame();
  if (game.PlayMode != PM_Match) {
    PromptBeginner(game, *ball);
    if (ball->Location.Y > kPastPlateY) EndMissedPitch(game, *ball);
    if (MeetsBat(game, *ball)) ball->SetBallState(BS_FlyAS);
  }
  if (ball->Location.Y > game.GetCameraActor().Location.Y && !timingHintDone_) {
    game.Hud.ShowSwingTimingHint(nearestTipOffset_ < 0 ? TH_BitFast : TH_BitSlow);
    timingHintDone_ = true;
  }
}

void FBallState_FlyBS::Exit(ABaseBall*) {
  const ABaseballPawn& batter = *GetBaseballGame()->Batter;
  auto* controller = dynamic_cast<OAIController*>(batter.Controller.get());
  if (controller && !batter.IsHuman()) controller->OnPitchEnded();
}

void FBallState_FlyBS::PromptBeginner(FGameBaseBall& game, const ABaseBall& ball) {
  if (swingPromptDone_ || ball.Location.Y <= kSwingPromptY) return;
  swingPromptDone_ = true;
  if (!HelpsBatter(game)) return;
  game.SetFrozen(true);
  game.SwingLocked = false;
}

bool FBallState_FlyBS::MeetsBat(FGameBaseBall& game, ABaseBall& ball) {
  const ABaseballBat* bat = game.Actors.Bat;
  if (!bat) return false;
  const bool forDistance = IsDistanceMode(game.PlayMode);
  if (game.Batter->AnimState != PA_Swing) {
    if (!forDistance || !CheckBatCollision(&ball)) return false;
    game.Batter->SwingValue = 0;
    GState<FBallState_FlyAS>.CollisionContact = true;
    return true;
  }

  if (forDistance) {
    const float aim = GetBatAimPoint(*bat).Y;
    DebugLine(L"BatLocY:%f BallLoc:%f Delta:%f\n", aim, ball.Location.Y, aim - ball.Location.Y);
  }
  if (!FindContactFrame(&ball)) return false;
  if (game.PlayMode == PM_FunHit) {
    const FVector3& at = ball.Location;
    DebugLine(L"BallLoc x:%f ,y;%f ,z:%f ,fBestFrame \n", at.X, at.Y, at.Z);
  }
  return true;
}

bool FBallState_FlyBS::FindContactFrame(ABaseBall* ball) {
  FGameBaseBall& game = *GetBaseballGame();
  ABaseballPawn& batter = *game.Batter;
  ABaseballBat& bat = *game.Actors.Bat;

  float bestGap = kFarAway;
  float bestFrame = 0;
  FVector3 bestLocation;
  nearestTipOffset_ = kFarAway;
  for (float step = 0; step < 10; ++step) {
    const FVector3 location =
        ball->PrevLocation + (ball->Location - ball->PrevLocation) * step * 0.1f;
    const float frame =
        batter.PrevSwingFrame + step * (batter.SwingFrame - batter.PrevSwingFrame) / 10;
    batter.PoseSwing(frame);
    const FVector3 fromCentre = location - Mix(bat.Location, bat.TipPoint, 0.5f);
    if (std::abs(fromCentre.Y) < bestGap && bestGap > kNearEnough &&
        std::abs(fromCentre.Z) < kContactReach) {
      bestGap = std::abs(fromCentre.Y);
      bestFrame = frame;
      bestLocation = location;
    }
    const float tipOffset = location.Y - bat.TipPoint.Y;
    if (std::abs(tipOffset) < std::abs(nearestTipOffset_)) nearestTipOffset_ = tipOffset;
  }
  batter.PoseSwing(batter.SwingFrame);

  // A novice who has swung at this pitch is not stopped for another swing.
  if (game.PlayMode == PM_NoviceTask) swingPromptDone_ = true;
  const bool contact = bestGap < (HelpsBatter(game) ? kBeginnerContactReach : kContactReach);
  timingHintDone_ = contact;
  if (!contact) return false;

  batter.ContactFrame = bestFrame;
  ball->MoveBallTo(bestLocation);
  bat.StartFlash();
  return true;
}

}  // namespace Corvane
