#include "corvane/Engine.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "corvane/Clock.h"
#include "corvane/DownLoadMgr.h"
#include "corvane/InputCommon.h"
#include "corvane/SoundSystem.h"
#include "host/EventQueue.h"
#include "host/Session.h"

namespace Corvane {
namespace {

FGameShare* theShare = nullptr;
FDownLoadMgr* theDownloads = nullptr;

}  // namespace

struct FEngine::State {
  FSession& Push(const FString& levelName) {
    Sessions.push_back(std::make_unique<FSession>(Sounds, levelName));
    Sessions.back()->Activate();
    return *Sessions.back();
  }

  FGameShare Share;
  FSoundSystem Sounds;
  FDownLoadMgr Downloads;
  FEventQueue Events;
  /// The first has no game; the last is the active one.
  std::vector<std::unique_ptr<FSession>> Sessions;
};

FEngine::FEngine(const std::filesystem::path& dataRoot, const std::filesystem::path& userDataRoot) {
  if (theShare) throw std::logic_error("An engine is running already");
  state_ = std::make_unique<State>();
  theShare = &state_->Share;
  theDownloads = &state_->Downloads;
  FFileManager* files = GRoot.GetFileManager();
  files->SetDataRootDir(dataRoot);
  files->SetUserDataRootDir(userDataRoot);
  FInputCommon::Reset();
  appGetGUISystem()->ClearStringResources();
  theShare->LoadAccounts(files->GetDataRootDir() + L"Common\\Accounts.xml");
  state_->Push({});
}

FEngine::~FEngine() {
  while (state_->Sessions.size() > 1) EndGame();
  state_->Sessions.clear();
  GRoot.SetServices({});
  theShare = nullptr;
  theDownloads = nullptr;
}

bool FEngine::StartGame(const FStartGameModuleInfo& info) {
  if (state_->Push(info.LevelName).Start(info)) return true;
  EndGame();
  return false;
}

void FEngine::EndGame() {
  if (state_->Sessions.size() == 1) return;
  state_->Sessions.pop_back();
  // The results pages are shared, so the game's must not stay open for the next.
  FCommonUIManager& pages = state_->Share.CommonUI;
  pages.ShowEndMenu(0, 1, nullptr, nullptr);
  pages.GetNewTrainEndMenuUI()->ShowNewTrainEndMenuPanel(false, nullptr, nullptr, 0);
  state_->Sessions.back()->Activate();
}

void FEngine::Tick(float seconds) {
  appAdvanceTime(seconds);
  if (InputTick) InputTick(seconds);
  state_->Events.Deliver();
  state_->Sessions.back()->Tick(seconds);
  if (const auto request = std::exchange(state_->Share.RequestedGame, std::nullopt))
    StartGame(*request);
}

FGameShare* appGetGameShare() {
  return theShare;
}

FDownLoadMgr* appCreateDownLoadMgr() {
  return theDownloads;
}

}  // namespace Corvane
