#include "standin/Ballpark.h"

#include "corvane/Clock.h"
#include "corvane/GUISystem.h"
#include "corvane/GameShare.h"
#include "corvane/Level.h"
#include "corvane/Root.h"
#include "inputhub/InputManager.h"

namespace standin {

using namespace Corvane;

Ballpark::Ballpark(const std::filesystem::path& dataRoot, std::uint32_t seed)
    : engine(dataRoot, std::filesystem::temp_directory_path()) {
  appSetTime(seed);
  // The receiver belongs to the remote manager, so no controller plug-in is loaded.
  GInputManager.InitInputManager();
  engine.InputTick = [](float seconds) { GInputManager.TickInputManager(seconds); };
}

Ballpark::~Ballpark() {
  GInputManager.ExitInputManager();
}

FStartGameModuleInfo Ballpark::select(BaseballMode mode, int players) {
  constexpr int kTrainingKind = 1;
  constexpr int kPowerGameId = 26;
  const int number = static_cast<int>(mode);
  GameAccount& account = *appGetGameShare()->GetGameAccount();
  account.PlayType = players;
  account.SelectedGame.reset();
  if (mode <= BaseballMode::Hit) account.SetSelectGame(kTrainingKind, kPowerGameId + number);
  return {L"baseballgame", L"Baseball", FString::Printf(L"%d", number), L"Gyro_Baseball.map"};
}

bool Ballpark::showsResults() {
  FCommonUIManager& pages = appGetGameShare()->CommonUI;
  return pages.GetNewTrainEndMenuUI()->Shown || pages.GetEndMenu()->Shown;
}

WWindow* findWindow(const FString& name) {
  return appGetGUISystem()->FindWindowByName(name);
}

bool isVisible(const FString& window) {
  const WWindow* found = findWindow(window);
  return found && found->IsVisible();
}

bool isAnimating(const FString& window) {
  const WWindow* found = findWindow(window);
  return found && found->IsVisible() && found->GetAnimState() == AS_Playing;
}

FString textOf(const FString& window) {
  const WWindow* found = findWindow(window);
  return found ? found->GetText() : FString();
}

TArray<AActor*> findActors(const FString& className) {
  TArray<AActor*> actors;
  for (AActor* actor : GRoot.GetWorld()->GetActiveLevel()->GetLevelActors()) {
    if (className.View() == actor->GetClass()->Name) actors.Add(actor);
  }
  return actors;
}

}  // namespace standin
