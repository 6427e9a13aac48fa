#include "ball/BaseBall.h"
#include "bat/BaseballBat.h"
#include "common/Field.h"
#include "common/Sounds.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "props/Props.h"

namespace Corvane {
namespace {

/// A player who is not a novice is told when to swing at this many pitches.
constexpr int kTippedPitches = 3;

}  // namespace

void FGameBaseBall::ChangeGameState(int id) {
  SwitchState<FGameBaseBall>(GameStateMachine.get(), GetGameStates(), id, StateId);
}

void FGameBaseBall::BeginPitching() {
  Hud.ShowReadyTip();
  ScheduleNextTurn(kTurnPause);
  if (PlayMode == PM_FunAccuracy) ShowScorePlate(AT_Centre);
}

void FGameBaseBall::ScheduleNextTurn(float delay) {
  NextTurnDelay = PlayMode == PM_Match ? 0.5f : delay;
  if (StateId == GS_Ingame && ShowsSwingTip(GameLogic->PitchNumber + 1)) Hud.ShowReadyTip();
  Batter->WatchBall(false);
}

void FGameBaseBall::TickNextTurn(float seconds) {
  if (!NextTurnDelay || StateId != GS_Ingame) return;
  *NextTurnDelay -= seconds;
  if (*NextTurnDelay >= 0) return;
  NextTurnDelay.reset();
  if (GameLogic->PitchNumber == kTippedPitches && PlayMode != PM_NoviceTask) Hud.HideSwingTip();
  GameLogic->NextPitch(0);
}

bool FGameBaseBall::ShowsSwingTip(int pitchNumber) const {
  return pitchNumber <= kTippedPitches || PlayMode == PM_NoviceTask;
}

void FGameBaseBall::RequestPitch(float delay) {
  auto* pitcher = dynamic_cast<OPitcherAIController*>(Pitcher->Controller.get());
  if (pitcher) pitcher->RequestPitch(delay);
}

void FGameBaseBall::LeaveRound() {
  if (GameLogic->Round < GameLogic->PlayerCount) return SwapPlayers();
  if (!IsLoopingChannel()) return ChangeGameState(GS_EndGame);
  // Left at its last pitch and round, the scoring would end the new series at once.
  GameLogic->Reset();
  // Each series begins as the first did, with the first player's pawn on the first remote.
  if (GameLogic->PlayerCount == 2) GiveFirstPlayerTheBat();
  ChangeGameState(GS_Ingame);
}

void FGameBaseBall::ShowScorePlate(int target) {
  constexpr FVector3 kPlateLocation{-446, 3765, -280};
  AccuracyTarget = target;
  for (AScorePlate* plate : Actors.ScorePlates) {
    if (target == AT_None) {
      Place(plate, Field::kParking, {});
    } else if (const FAccuracyTarget* aim = FindAccuracyTarget(target)) {
      Sound::Play(Sound::kCameraMove);
      Place(plate, kPlateLocation, {0, aim->PlateYaw, 0});
      PlaySceneByTag(Scene::kScorePlate);
    }
  }
}

void FGameBaseBall::ResetFieldObjects() {
  for (ABaseBall* ball : Actors.Balls) ball->ResetBall();
  for (ABaseballGlove* glove : Actors.Gloves) Park(glove);
  Park(Actors.Bat);
  ShowScorePlate(AT_None);
}

}  // namespace Corvane
