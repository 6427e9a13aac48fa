#include <algorithm>

#include "ball/BaseBall.h"
#include "bat/BaseballBat.h"
#include "common/Field.h"
#include "common/Random.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "corvane/Clock.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "pawn/Characters.h"
#include "props/Props.h"
#include "scoring/GameLogicFunAccuracy.h"
#include "scoring/GameLogicFunHit.h"
#include "scoring/GameLogicFunPower.h"
#include "scoring/GameLogicMatch.h"
#include "scoring/GameNoviceTask.h"
#include "scoring/ModeOperations.h"
#include "scoring/Scores.h"

namespace Corvane {
namespace {

GameAccount& Account() {
  return *appGetGameShare()->GetGameAccount();
}

FString OrElse(const FString& name, const wchar_t* fallback) {
  return name.IsEmpty() ? fallback : name;
}

std::unique_ptr<FGameLogic> MakeLogic(FGameBaseBall& game, int mode) {
  switch (mode) {
    case PM_FunPower:
      return std::make_unique<FGameLogicFunPower>(game);
    case PM_FunAccuracy:
      return std::make_unique<FGameLogicFunAccuracy>(game);
    case PM_FunHit:
      return std::make_unique<FGameLogicFunHit>(game);
    case PM_Match:
      return std::make_unique<FGameLogicMatch>(game);
    case PM_NoviceTask:
      return std::make_unique<FGameNoviceTask>(game);
    default:
      return std::make_unique<FGameLogic>(game);
  }
}

}  // namespace

void FGameBaseBall::OnStart(wchar_t* startString) {
  GRandom.seed(static_cast<std::uint32_t>(static_cast<std::int64_t>(appGetTime())));
  FMiniGameCommon::OnStart(startString);
  UMengTrainningEvent::CountMessageToUMeng_LoadingFinished(Account().GetCurrentGameId());
  ServerMatchMode = false;
  ChoosePlayerCount();
  GameStartMode = StartMode = appStrToInt(startString);

  FGUISystem& gui = *appGetGUISystem();
  gui.LoadGUI(DataFile(L"BaseballGUI.xui"));
  gui.LoadGUI(DataFile(L"HandleGUI_mitv.xui"));
  gui.ShowGUI();
  Achievements.Popups.FindWindows();
  constexpr const wchar_t* kTurnWindows[] = {L"jdsl", L"jzbk", L"blfq"};
  std::ranges::transform(kTurnWindows, TurnWindows.begin(),
                         [&](const wchar_t* name) { return gui.FindWindowByName(name, 1); });
  Hud.InitHud();
  OnStartGame(&StartInfo);
}

void FGameBaseBall::OnStartGame(const StartGameInfo* info) {
  FMiniGameCommon::OnStartGame(info);
  if (!LevelReady) return;
  NewRecords = {};
  FadeEnabled = true;
  faded_ = false;
  SetFrozen(false);
  GRoot.GetSoundSystem()->SetReverb(0, 0);

  EPlayMode chosen = GetPlayMode(StartMode);
  // A number that selects no mode keeps the mode and the gravity of the game before. The first
  // game has none to keep, and a round cannot go on without a scoring mode: it plays for power.
  if (chosen == PM_None && PlayMode == PM_None) chosen = PM_FunPower;
  if (chosen != PM_None) {
    PlayMode = chosen;
    Gravity = {0, 0, GetModeRules(PlayMode).Gravity};
  }
  SwingLocked = PlayMode == PM_NoviceTask;
  Achievements.LoadDefinitions(Account());
  // The level's pose is the bat's home. A later start finds the bat turned by the remote, and
  // taking that as the rest pose would build the turn into every pose after it.
  if (ABaseballBat* bat = Actors.Bat; bat && !pawnsActive_) {
    bat->BaseRotation = bat->Rotation;
    bat->HomeLocation = bat->Location;
  }

  Account().FirstCharacter = GetPawnManager()->FirstCharacter;
  Account().SecondCharacter = GetPawnManager()->SecondCharacter;
  SetUpPlayers(Account().FirstCharacter);
  for (ABaseballPawn* pawn : {Batter, Pitcher}) pawn->ProducePhotosEx(pawn->CharacterChoice);
  IntroduceBatter(Batter->NameText);
  ChangeGameState(GS_Guide);
}

void FGameBaseBall::SetupGamePlayers() {
  ChoosePlayerCount();
  SetUpPlayers(StartInfo.SinglePlayer ? StartInfo.CharacterIndex : Account().FirstCharacter);
  IntroduceBatter(Batter->DisplayName);
  ResetRoundStatistics();
}

void FGameBaseBall::OnRestartGame() {
  FMiniGameCommon::OnRestartGame();
  if (!pawnsActive_) return;
  NewRecords = {};
  FadeEnabled = true;
  Ended = false;
  SetFrozen(false);
  GetCommonUIManager()->GetNewTrainEndMenuUI()->ShowNewTrainEndMenuPanel(false, nullptr, nullptr,
                                                                         0);
  GetCommonUIManager()->ShowEndMenu(0, 1, nullptr, nullptr, 55, 50, 0, 0);
  GameLogic->Reset();

  if (GameLogic->PlayerCount == 2) {
    GiveFirstPlayerTheBat();
  } else {
    ResetRoundStatistics();
  }
  // A one-player novice task goes back to the guide as well, whose entry puts its prompt away:
  // left in the state where it ended, a finished task would have nothing to lead it on.
  ChangeGameState(GS_Guide);
  startKeyPressed_ = false;
  RestPawns();
  SetBatterFaded(false);
}

void FGameBaseBall::ContinueGame() {
  FMiniGameCommon::ContinueGame();
  OnRestartGame();
}

void FGameBaseBall::SwapPlayers() {
  std::swap(Batter, Pitcher);
  Achievements.StartNextPlayer();
  // The new batter keeps only the sixth statistic, which takes the fifth's value.
  const int kept = TurnStatistics[4];
  TurnStatistics = {};
  TurnStatistics[5] = kept;
  SpareCounter = 0;
  for (WWindow* window : TurnWindows) {
    if (!window) continue;
    window->Show(0);
    window->StopAnim();
  }
  Hud.HideHud();
  DressPawns();
  PossessPawns(StartInfo.SinglePlayer ? 0 : 1);
  Logic::StartSecondPlayer(*GameLogic);
  PlacePawns();
  const bool clearMissing = PlayMode == PM_FunPower;
  Hud.ShowIntroBatter(
      true, L"1", Batter->NameText,
      GetBestScoreLine(*GetScoreManager(), PlayMode, Batter->CharacterChoice, clearMissing));
  ChangeGameState(GS_Ready);
  ShowScorePlate(AT_None);
}

void FGameBaseBall::GiveFirstPlayerTheBat() {
  if (Batter->PlayerIndex != 0) std::swap(Batter, Pitcher);
  DressPawns();
  PossessPawns(0);
  PlacePawns();
}

int FGameBaseBall::CreateGameLogic(int mode, int players) {
  GameLogic = MakeLogic(*this, mode);
  GameLogic->PlayerCount = players;
  return 1;
}

void FGameBaseBall::ChoosePlayerCount() {
  StartInfo.SinglePlayer = Account().PlayType == 1;
  StartInfo.PlayerCount = StartInfo.SinglePlayer ? 1 : 2;
}

void FGameBaseBall::SetUpPlayers(int batterCharacter) {
  CreateGameLogic(PlayMode, StartInfo.PlayerCount);
  pawnsActive_ = true;
  ChooseCharacters(batterCharacter);
  DressPawns();
  PlayerMeshes = {Batter->GetMeshInstance(), Pitcher->GetMeshInstance()};
  Batter->DisplayName = OrElse(Batter->NameText, L"Tom");
  Pitcher->DisplayName = OrElse(Pitcher->GetNickName(), L"NINI");
  PossessPawns(0);
  GameLogic->Reset();
  PlacePawns();
  for (ABaseBall* ball : Actors.Balls) ball->ResetBall();
  ShowScorePlate(AT_None);
}

void FGameBaseBall::ChooseCharacters(int batterCharacter) {
  int opponent = RandomBelow(kCharacterCount);
  TrackingEnabled = Account().PlayType != 2;
  if (TrackingEnabled) {
    while (opponent == batterCharacter) opponent = RandomBelow(kCharacterCount);
  } else {
    Account().TwoPlayers = 1;
    opponent = Account().SecondCharacter;
  }
  Batter->CharacterChoice = batterCharacter;
  Pitcher->CharacterChoice = opponent;
}

void FGameBaseBall::DressPawns() {
  const int character = Batter->CharacterChoice;
  Batter->InitCharacter(character, GetBatterMesh(character).GetBuffer(), kAnimationFile);
  Pitcher->InitPawnByIndex(Pitcher->CharacterChoice, kAnimationFile);
}

void FGameBaseBall::PossessPawns(int batterPlayer) {
  Batter->PlayerIndex = batterPlayer;
  (new OPlayerController)->Possess(Batter);
  Pitcher->PlayerIndex = ABaseballPawn::kNoPlayer;
  (new OPitcherAIController)->Possess(Pitcher);
}

void FGameBaseBall::PlacePawns() {
  for (ABaseballPawn* pawn : {Batter, Pitcher}) {
    pawn->InitStateMachine();
    pawn->Active = true;
  }
  Place(Batter, Field::kBatterPlace, {});
  Batter->AttachBat();
  Batter->AttachGlove(false, false);
  Batter->SetRole(PR_Batter);

  Place(Pitcher, Field::kPitcherPlace, Field::kPitcherFacing);
  if (!Actors.Gloves.IsEmpty()) Pitcher->WornGlove() = Actors.Gloves[0];
  Pitcher->AttachGlove(true, false);
  Pitcher->SetRole(PR_Pitcher);
  RestPawns();
  Camera.SetCameraState(CS_Batter);
}

void FGameBaseBall::RestPawns() {
  Batter->AbandonSwing();
  Batter->PlayPawnAnim(Anim::kBatterIdle, true);
  Pitcher->PlayPawnAnim(Anim::kPitcherIdle, true);
}

void FGameBaseBall::IntroduceBatter(const FString& name) {
  if (PlayMode == PM_NoviceTask) return Hud.ShowNovicePrompt(Batter->DisplayName);
  Hud.ShowIntroBatter(
      true, L"1", name,
      GetBestScoreLine(*GetScoreManager(), PlayMode, Batter->CharacterChoice, true));
}

void FGameBaseBall::ResetRoundStatistics() {
  playTime_ = 0;
  TurnStatistics = {};
  SpareCounter = 0;
  Achievements.StartGame();
  Statistics.Reset();
}

}  // namespace Corvane
