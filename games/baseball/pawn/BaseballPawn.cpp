#include "pawn/BaseballPawn.h"

#include "common/States.h"
#include "game/GameBaseBall.h"
#include "pawn/PawnStates.h"

namespace Corvane {
namespace {

constexpr TStateRow<ABaseballPawn> kStates[] = {{PS_None, &GState<FPawnState_None>},
                                                {PS_Idle, &GState<FPawnState_Idle>},
                                                {PS_Pitching, &GState<FPawnState_Pitching>}};

constexpr float kCelebrateSeconds = 2;

}  // namespace

FArchive& ABaseballPawn::Serialize(FArchive& archive) {
  APawn::Serialize(archive);
  Controller.reset();
  return archive;
}

void ABaseballPawn::OnLoaded(FLevel* level) {
  AActor::OnLoaded(level);
  InitStateMachine();
}

void ABaseballPawn::InitStateMachine() {
  StateMachine = std::make_unique<FPawnStateMachine>(this);
  SetPawnState(PS_Idle);
}

void ABaseballPawn::SetPawnState(int id) {
  SwitchState<ABaseballPawn>(StateMachine.get(), kStates, id, PawnState);
}

void ABaseballPawn::UpdatePawn(float seconds) {
  LastDeltaTime = seconds;
  if (!Active) return;
  if (AnimState == PA_Swing) {
    PrevSwingFrame = SwingFrame;
    SwingFrame = GetMeshInstance()->GetAnimFrame(0, 0);
  }
  UpdateAttachments(seconds);
  if (StateMachine) StateMachine->Update(seconds);
  if (Controller) Controller->Tick(seconds);

  if (Running) RunAlongPath(seconds);
  if (Turning && Role != PR_Pitcher) FinishTurn();
  if (HeadTracking) LookAtBall(GetBaseballGame()->GameLogic->GetCurrentBall());
  if (HeadReturning) ReturnHead();
  if (CelebrateTimerOn) CelebrateTime += seconds;
  if (CelebrateTimerOn && CelebrateTime > kCelebrateSeconds) {
    CelebrateTimerOn = false;
    CelebrateTime = 0;
  }
}

void PitchLaneUp(ABaseballPawn* pawn) {
  if (pawn->PitchLane < PL_Outside) ++pawn->PitchLane;
}

void PitchLaneDown(ABaseballPawn* pawn) {
  if (pawn->PitchLane > PL_Inside) --pawn->PitchLane;
}

}  // namespace Corvane
