#include "host/Session.h"

#include "corvane/Log.h"
#include "platform/Text.h"

namespace Corvane {

FSession::~FSession() {
  if (levelLoaded_) {
    game_->OnLevelDeactivating(world_.GetActiveLevel());
    game_->OnLevelUnloading(world_.GetActiveLevel());
  }
  if (game_) destroyGame_();
  appGetGUISystem()->SetDesktop(nullptr);
}

void FSession::Activate() {
  GRoot.SetServices({game_, &world_, &viewport_, &objects_, &sounds_});
  appGetGUISystem()->SetDesktop(&desktop_);
}

bool FSession::Start(const FStartGameModuleInfo& info) {
  if (!CreateGame(info)) return false;
  FLevel* level = world_.GetActiveLevel();
  const FString folder = GRoot.GetFileManager()->GetDataRootDir() + info.GameName + L"\\";
  if (!info.LevelName.IsEmpty() && !level->Load(folder + info.LevelName)) return false;
  levelLoaded_ = true;
  game_->OnLevelLoaded(level);
  game_->OnLevelActivated(level);
  std::wstring startString(info.StartString.View());
  game_->OnStart(startString.data());
  return true;
}

void FSession::Tick(float seconds) {
  if (game_) game_->Tick(seconds);
  world_.Tick(seconds);
  desktop_.Tick(seconds);
}

bool FSession::CreateGame(const FStartGameModuleInfo& info) {
  module_ = platform::Library(info.ModuleName.View());
  if (!module_) {
    appLogError(L"Cannot load the module %s: %s", info.ModuleName,
                FString(platform::fromUtf8(module_.error())));
    return false;
  }
  auto* createGame = module_.find<int(FMiniGameCommon**, const wchar_t*)>("CreateGame");
  destroyGame_ = module_.find<int()>("DestroyGame");
  if (createGame && destroyGame_) createGame(&game_, info.StartString.GetBuffer());
  if (!game_) appLog(L"The module %s makes no game", info.ModuleName);
  GRoot.SetGame(game_);
  return game_ != nullptr;
}

}  // namespace Corvane
