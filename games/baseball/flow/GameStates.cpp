#include "flow/GameStates.h"

#include "ball/BaseBall.h"
#include "ball/Companions.h"
#include "common/Actors.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "corvane/InputCommon.h"
#include "corvane/Level.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicFunHit.h"

namespace Corvane {
namespace {

constexpr TStateRow<FGameBaseBall> kStates[] = {
    {GS_MainMenu, &GState<FFimbelGameState_MainMenu>},
    {GS_Guide, &GState<FFimbelGameState_Guide>},
    {GS_EndGame, &GState<FFimbelGameState_EndGame>},
    {GS_Ready, &GState<FFimbelGameState_Ready>},
    {GS_Ingame, &GState<FFimbelGameState_Ingame>},
    {GS_MatchTutorial, &GState<FFimbelGameState_MatchTutorial>},
    {GS_MatchOpening, &GState<FFimbelGameState_MatchOpening>},
    {GS_IntroBatter, &GState<FFimbelGameState_IntroBatter>},
    {GS_PlayerRunintoCount, &GState<FFimbelGameState_PlayerRunintoCount>},
    {GS_MatchAfterHit, &GState<FFimbelGameState_MatchAfterHit>},
    {GS_BaseRunning, &GState<FFimbelGameState_BaseRunning>}};

void CountStartClick() {
  UMengTrainningEvent::CountMessageToUMeng_StartButtonClick(
      appGetGameShare()->GetGameAccount()->GetCurrentGameId());
}

/// Acts on what the lobby's page for one or two players reports.
void OnPlayerCountPage(FGameBaseBall& game, const FGameEvent& event) {
  FMemoryReader payload(event.PayloadBytes);
  FString action;
  payload << action;
  if (SameText(event.Name, L"BackFromCommonUIEvent") && action == L"BackFromSelectOneTwo") {
    game.ChangeGameState(GS_Guide);
  } else if (SameText(event.Name, L"CommonUIEvent") && action == L"SelectOneTwo") {
    std::int32_t players = 0;
    payload << players;
    if (players == 1 || players == 2) appGetGameShare()->GetGameAccount()->PlayType = players;
    game.SetupGamePlayers();
    game.ChangeGameState(GS_Ready);
    CountStartClick();
  }
}

}  // namespace

std::span<const TStateRow<FGameBaseBall>> GetGameStates() {
  return kStates;
}

void ReleasePause(FGameBaseBall& game) {
  if (game.View3D && GRoot.GetWorld()->Paused) game.ResumeGame();
}

bool IsLoopingChannel() {
  return GRoot.GetNolviaChannel() == L"VAZoreve";
}

FGameStateMachine::FGameStateMachine(FGameBaseBall* game)
    : TStateMachine(game, &GState<FFimbelGameState_Guide>) {}

void FFimbelGameState_MainMenu::Enter(FGameBaseBall* game) {
  Place(&game->GetCameraActor(), {-507.99f, 2729.19f, -276.61f}, {68000, 60000, 0});
  Sound::Stop(Sound::kCrowd);
  Sound::Loop(Sound::kMenuMusic);
  game->NextTurnDelay.reset();
}

void FFimbelGameState_Guide::Enter(FGameBaseBall* game) {
  game->Hud.HideHud();
  game->ResetFieldObjects();
  game->Camera.SetCameraState(CS_None);
  game->Guide.Open(game->GetGameMode());
  Sound::Stop(Sound::kCrowd);
  Sound::Loop(Sound::kMenuMusic);
  game->PlaySceneByTag(Scene::kOrbit);
}

void FFimbelGameState_Guide::Update(FGameBaseBall* game, float /*seconds*/) {
  if (!game->Guide.Update()) return;
  if (IsLoopingChannel()) {
    game->SetupGamePlayers();
  } else {
    CountStartClick();
  }
  game->ChangeGameState(GS_Ready);
}

int FFimbelGameState_Guide::OnEvent(FGameBaseBall* game, const FEvent& event) {
  if (const auto* named = event.As<FGameEvent>()) OnPlayerCountPage(*game, *named);
  const auto* remote = event.As<FControllerEvent>();
  if (remote && remote->Action == KA_Press) game->Guide.OnKeyPressed(remote->Key);
  return 1;
}

void FFimbelGameState_Guide::Exit(FGameBaseBall* game) {
  game->Guide.Close();
  const auto& scenes = game->Actors.Scenes;
  const auto guideScene =
      std::ranges::find(scenes, FString(Scene::kGuide), &AActor::GetActorTagString);
  if (guideScene != scenes.end()) (*guideScene)->StopScene();
  game->StopSceneByTag(Scene::kOrbit);
}

void FFimbelGameState_Ready::Enter(FGameBaseBall* game) {
  countdown_ = 1;
  Sound::Stop(Sound::kMenuMusic);
  Sound::Loop(Sound::kCrowd);
  if (game->PlayMode == PM_Match) {
    game->Camera.StartSceneViews();
    Park(game->GameLogic->GetCurrentBall());
    game->Camera.SetCameraState(CS_None);
    return;
  }
  game->Hud.ShowIntroBatter(true, {}, game->Batter->GetNickName());
  game->Camera.SetCameraState(CS_ReadyFun);
  Sound::Loop(Sound::kIntroMusic);
  game->NextTurnDelay.reset();
}

void FFimbelGameState_Ready::Update(FGameBaseBall* game, float seconds) {
  countdown_ -= seconds;
  if (countdown_ > 0) return;
  const FGameLogic& logic = *game->GameLogic;
  const bool secondRound = logic.TurnMarker == FGameLogic::kSecondTurn && logic.Round == 1;
  if (!FInputCommon::GetAClicked(secondRound ? 1 : game->Batter->PlayerIndex)) return;
  if (GRoot.GetWorld()->Paused) return;
  game->ChangeGameState(game->PlayMode == PM_Match ? GS_MatchTutorial : GS_Ingame);
}

void FFimbelGameState_Ready::Exit(FGameBaseBall* game) {
  game->StopSceneByTag(Scene::kStart);
  Sound::Stop(Sound::kIntroMusic);
  if (game->PlayMode != PM_Match) return;
  game->Camera.EndSceneViews();
  Sound::Stop(Sound::kCrowd);
}

void FFimbelGameState_Ingame::Enter(FGameBaseBall* game) {
  const EPlayMode mode = game->PlayMode;
  if (mode != PM_Match) Sound::Loop(Sound::kGameMusic);
  game->Camera.SetCameraState(CS_Batter);
  game->Batter->SetPawnState(PS_Idle);
  game->Pitcher->SetPawnState(PS_Idle);

  FBaseballHud& hud = game->Hud;
  if (mode == PM_FunPower || mode == PM_FunAccuracy) hud.ShowBallMarks(true);
  if (mode == PM_FunHit) hud.ShowCatchCount(NumberText(FGameLogicFunHit::kPitches), L"0");
  if (mode == PM_NoviceTask) {
    // Every round of the task, not only a game's first, waits for the prompt.
    game->SwingLocked = true;
    hud.TaskHittedNum.SetText(L"0");
    hud.TaskFrame.Show();
    hud.HideNovicePrompt();
  } else {
    hud.ShowIntroBatter(false);
  }
  hud.ShowStart(true);
}

void FFimbelGameState_Ingame::Exit(FGameBaseBall* game) {
  ClearBallTracers(game->Actors.BallTracers);
  Sound::Stop(Sound::kGameMusic);
  ReleasePause(*game);
}

}  // namespace Corvane
