#include "game/GameBaseBall.h"

#include "ball/BaseBall.h"
#include "ball/Companions.h"
#include "bat/BaseballBat.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "corvane/Level.h"
#include "pawn/BaseballPawn.h"
#include "props/Props.h"
#include "scoring/ModeOperations.h"

namespace Corvane {
namespace {

constexpr auto kFirstPawnName = L"player1";
constexpr auto kSecondPawnName = L"player2";
constexpr std::uint32_t kGameViewFlag = 0x2000000;

struct ViewCommand {
  const wchar_t* Text;
  bool Match, View3D;
};

constexpr ViewCommand kViewCommands[] = {{L"baseball", false, false},
                                         {L"baseball3D", false, true},
                                         {L"baseballmatch", true, false},
                                         {L"baseballmatch3D", true, true}};

bool IsPlayedIn(const FLevel& level) {
  return !GIsEditor && !SameText(level.GetName(), L"Match.map");
}

ABaseballPawn* CreatePawn(FObjectCache* cache, const FString& name) {
  auto* pawn = Cast<ABaseballPawn>(_appCreateObject(cache, &ABaseballPawn::StaticClass, name));
  Rescale(pawn, 1.1f);
  return pawn;
}

}  // namespace

FGameBaseBall* GetBaseballGame() {
  return dynamic_cast<FGameBaseBall*>(GRoot.GetGame());
}

FGameBaseBall::FGameBaseBall(const wchar_t* startString)
    : FMiniGameCommon(startString), GameLogic(std::make_unique<FGameLogic>(*this)) {
  CameraController = std::make_unique<OCameraController>();
  CameraCallBack = &Camera.CtrlCallBack;
}

FGameBaseBall::~FGameBaseBall() {
  if (!LevelReady) return;
  // The scenes outlive the callback that they were given.
  for (ASceneManager* scene : Actors.Scenes) scene->StopScene();
  DestroyPawns();
}

void FGameBaseBall::DestroyPawns() {
  Batter->Controller.reset();
  Pitcher->Controller.reset();
  // The level outlives the game, and perhaps this module's code: the batter goes from the level's
  // cache that made it, and what stays in the level lets go of both pawns. The names find them,
  // since a side change swaps the two pointers.
  if (Actors.Bat) Actors.Bat->Holder = nullptr;
  for (ABaseBall* ball : Actors.Balls) ball->Holder = nullptr;
  appDestroyObject(batterCache_, kFirstPawnName);
  appDestroyObject(GRoot.GetObjectCache(), kSecondPawnName);
  Batter = Pitcher = nullptr;
}

int FGameBaseBall::Exec(wchar_t* command, FString& /*output*/) {
  FMiniGameCommon::Exec(command);
  for (const ViewCommand& each : kViewCommands) {
    if (!SameText(command, each.Text)) continue;
    MatchMode = each.Match;
    View3D = each.View3D;
  }
  return 1;
}

void FGameBaseBall::OnLevelLoaded(FLevel* level) {
  if (!IsPlayedIn(*level)) return;
  // The pawns of a level loaded before would stay behind under the same names as the new ones.
  if (LevelReady) DestroyPawns();
  FMiniGameCommon::OnLevelLoaded(level);
  batterCache_ = level->GetObjectCache();
  Batter = CreatePawn(batterCache_, kFirstPawnName);
  Pitcher = CreatePawn(GRoot.GetObjectCache(), kSecondPawnName);
  Actors = FLevelActors::Collect(*level);
  CameraController->Initialize(this);
  Camera.Controller = CameraController.get();
  GameStateMachine = std::make_unique<FGameStateMachine>(this);
  StateId = GS_Guide;

  const FString language = GRoot.IsEnglish() ? L"en" : L"cn";
  appGetGUISystem()->LoadStringResource(DataFile(language + L"\\BaseballLanguage.xml"));
  LevelReady = true;
  GRoot.GetSoundSystem()->LoadBank(L"R7_Orvik_Baseball.fev", L"R7_Orvik_Baseball/static_sounds");
  GRoot.GetSoundSystem()->LoadBank(L"Musics\\melkTest.fev", L"melkTest.fev/static_sounds");
}

void FGameBaseBall::OnLevelUnloading(FLevel* level) {
  if (!IsPlayedIn(*level)) return;
  GameStateMachine.reset();
  FMiniGameCommon::OnLevelUnloading(level);
}

void FGameBaseBall::Tick(float seconds) {
  if (GIsEditor) return;
  if (Frozen) seconds = 0;
  FMiniGameCommon::Tick(seconds);
  playTime_ += seconds;
  if (!TrackingEnabled && playTime_ > 8) Achievements.Earn(kPlayTogetherAchievement);
  UpdateAirShip(Actors.AirShip, seconds);
  if (StateId == GS_MainMenu && std::exchange(startKeyPressed_, false)) ChangeGameState(GS_Ready);
  GRoot.GetViewport()->DrawShadows = 1;
  if (GRoot.GetWorld()->Paused) return;

  Camera.UpdateCamera(seconds);
  if (GameStateMachine) GameStateMachine->Update(seconds);
  if (pawnsActive_) {
    Batter->UpdatePawn(seconds);
    if (Actors.Bat) Actors.Bat->UpdateBat(seconds);
    Pitcher->UpdatePawn(seconds);
  }
  if (!Frozen) TickPlay(seconds);
}

void FGameBaseBall::TickPlay(float seconds) {
  for (ABaseBall* ball : Actors.Balls) ball->UpdateBall(seconds);
  TickNextTurn(seconds);
  TickBallTracers(Actors.BallTracers, seconds);
  Logic::Tick(*GameLogic, seconds);
  for (ABallShadow* shadow : Actors.Shadows) shadow->FollowBall();
  if (FadeEnabled) UpdateBatterFade();
  UpdateAchievementPopups(seconds);
  GRoot.GetViewport()->ViewFlags |= kGameViewFlag;
}

void FGameBaseBall::UpdateBatterFade() {
  // Nearer than this, the batter would block the view.
  constexpr float kFadeDistance = 300;
  if (PlayMode == PM_FunAccuracy && StateId == GS_Ingame) scenePlaying_ = false;
  if (scenePlaying_) return;
  const float distance = (Batter->Location - GetCameraActor().Location).Size2D();
  if (distance < kFadeDistance && !faded_) SetBatterFaded(true);
  if (distance > kFadeDistance && !(Actors.Bat && Actors.Bat->Swinging)) SetBatterFaded(false);
}

void FGameBaseBall::SetBatterFaded(bool faded) {
  faded_ = faded;
  for (AActor* actor : std::initializer_list<AActor*>{Batter, Actors.Bat, Actors.RightHand}) {
    faded ? Shade(actor, 100) : RemoveShade(actor);
  }
}

void FGameBaseBall::PauseGame() {
  if (PauseBlocked()) return;
  GRoot.GetWorld()->Paused = 1;
  GRoot.GetSoundSystem()->PauseGroup(Sound::kGameGroup);
  Paused = true;
}

void FGameBaseBall::ResumeGame() {
  if (PauseBlocked()) return;
  GRoot.GetWorld()->Paused = 0;
  GRoot.GetSoundSystem()->ResumeGroup(Sound::kGameGroup);
  Paused = false;
}

void FGameBaseBall::SetFrozen(bool frozen) {
  Frozen = frozen;
  Hud.AlphaFrame.Show(frozen);
}

void FGameBaseBall::PlaySceneByTag(const FString& tag) {
  ASceneManager* scene = Actors.FindScene(tag);
  if (!scene) return;
  scenePlaying_ = true;
  scene->PlayScene(GRoot.GetViewport()->GetCamera(), &Hud.SceneCallback);
}

void FGameBaseBall::StopSceneByTag(const FString& tag) {
  ASceneManager* scene = Actors.FindScene(tag);
  if (!scene) return;
  scenePlaying_ = false;
  scene->StopScene();
}

}  // namespace Corvane
