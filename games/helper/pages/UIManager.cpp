#include "pages/UIManager.h"

#include "corvane/GUISystem.h"
#include "corvane/Log.h"
#include "corvane/Root.h"
#include "game/GameNolviaHelper.h"
#include "pages/NolviaHelperPanel.h"
#include "platform/Desktop.h"
#include "platform/Text.h"
#include "utility/HelperUtility.h"

namespace Corvane {
namespace {

constexpr const wchar_t* kRows[] = {L"IsInstallEmu", L"IsRunningEmu", L"IsInstallGame",
                                    L"IsRunningGame"};
constexpr int kStatusRows = 3;
constexpr int kFindAction = 32;
constexpr int kFindActionOfNotice = 128;

enum EStatus { kHidden = 0, kChecking = 1, kInProgress = 2, kDone = 3, kMissing = -1 };

void ShowRow(WWindow* row, int status) {
  row->SetActionForFindWindow(kFindAction);
  row->Show(1);
  WWindow* action = ChildOf(row, L"action");
  ShowWindow(action, status != kHidden);
  ShowWindow(ChildOf(action, L"status_yes"), status == kDone);
  ShowWindow(ChildOf(action, L"status_no"), status == kMissing);
  ShowWindow(ChildOf(action, L"status_wait"), status == kChecking || status == kInProgress);
  FGUISystem& gui = *appGetGUISystem();
  if (WWindow* button = ChildOf(action, L"do")) {
    button->Show(status == kMissing);
    if (status == kMissing) {
      gui.SetFocus(button);
    } else if (gui.GetFocus() == button) {
      gui.SetFocus(nullptr);
    }
  }
  ShowWindow(ChildOf(action, L"doing"), status == kInProgress);
  ShowWindow(ChildOf(action, L"checking"), status == kChecking);
}

}  // namespace

bool ShowWindow(WWindow* window, bool show) {
  if (!window || (window->IsShown() != 0) == show) return false;
  window->Show(show);
  return true;
}

WWindow* ChildOf(const WWindow* parent, const wchar_t* name) {
  return parent ? parent->FindChildByName(name, 1) : nullptr;
}

bool IsInside(const WWindow* window, const WWindow* ancestor) {
  for (; window && ancestor; window = window->GetParent()) {
    if (window == ancestor) return true;
  }
  return false;
}

int WNolviaHelperPanel::OnEvent(const FEvent& event) {
  if (GIsEditor) return 0;
  FMiniGameCommon* game = GRoot.GetGame();
  return game ? game->OnEvent(event) : 0;
}

FUIManager::FUIManager(FGameNolviaHelper* game) : game_(game) {
  game->SetLobby(1);
  game->GetCommonUIManager()->GetPauseMenu()->SetPauseType(1);

  FGUISystem& gui = *appGetGUISystem();
  const FString data = GRoot.GetFileManager()->GetDataRootDir();
  gui.LoadStringResource(
      FString::Printf(L"%sNolviaHelper%sConfig%sString.xml", data, L"\\", L"\\"));
  gui.LoadGUI(FString::Printf(L"%sNolviaHelper%sgui.xui", data, L"\\"));

  Panel = gui.FindWindowByName(L"WNolviaHelperPanel");
  if (!Panel) appLog(L"The helper's GUI file has no panel WNolviaHelperPanel");
  Entrance = ChildOf(Panel, L"entrance");
  MoreIntroduce = ChildOf(Panel, L"moreIntroduce");
  WorkProcess = ChildOf(Panel, L"workprocess");
  NoDeviceError = ChildOf(Panel, L"NoDeviceError");
  UpdateNotify = ChildOf(Panel, L"UpdateNotify");
  Playing = ChildOf(Panel, L"playing");
  PlayingNoDevice = ChildOf(Panel, L"playingNoDevice");
  PlayingNoGame = ChildOf(Panel, L"playingNoGame");
  AdbLogWindow = ChildOf(Panel, L"adblog");
  Version = ChildOf(Panel, L"version");

  for (WWindow* page : {Entrance, UpdateNotify}) {
    if (page) page->SetActionForFindWindow(kFindAction);
  }
  if (NoDeviceError) NoDeviceError->SetActionForFindWindow(kFindActionOfNotice);
  if (Version) {
    Version->SetText(gui.GetStringResource(L"app_version_type", L"NolviaHelper") +
                     gui.GetStringResource(L"app_version_num", L"NolviaHelper"));
  }
}

int FUIManager::OnEvent(const FEvent& event) {
  const auto* gui = event.As<FGUIEvent>();
  if (!gui || !gui->Source) return 0;
  const FString& name = gui->Source->GetWindowName();
  if (gui->Action == GA_ButtonPress && IsInside(gui->Source, NoDeviceError)) {
    if (name == L"close") ShowWindow(NoDeviceError, false);
    if (name == L"buy" && game_->Utility) game_->Utility->OpenControllerPage();
  } else if (gui->Action == GA_ButtonPress) {
    if (name == L"OpenLog") OpenLogFolder();
    if (name == L"shop" && game_->Utility) game_->Utility->OpenControllerPage();
  } else if (gui->Action == GA_ButtonDown && name == L"adbLogPanel") {
    if (WWindow* image = ChildOf(gui->Source, L"img")) image->Show(!image->IsShown());
  }
  return 0;
}

void FUIManager::OpenLogFolder() {
  appGetLog()->Flush();
  const FString folder = GRoot.GetFileManager()->GetUserDataRootDir() + L"NolviaHelper";
  platform::openFolder(platform::fromPath(platform::toPath(folder.View())));
}

void FUIManager::ShowEntrance(bool show) {
  if (Entrance) Entrance->Show(show);
}

void FUIManager::ShowNoDeviceError(bool show) {
  ShowWindow(NoDeviceError, show);
}

void FUIManager::ShowUpdateNotify(bool show) {
  ShowWindow(UpdateNotify, show);
  if (show && UpdateNotify) appGetGUISystem()->SetFocus(ChildOf(UpdateNotify, L"update_ok"));
}

void FUIManager::ShowPlaying(bool show) {
  ShowPlayingPage(Playing, show);
}

void FUIManager::ShowPlayingNoDevice(bool show) {
  ShowPlayingPage(PlayingNoDevice, show);
}

void FUIManager::ShowPlayingNoGame(bool show) {
  ShowPlayingPage(PlayingNoGame, show);
}

void FUIManager::ShowPlayingPage(WWindow* page, bool show) {
  if (ShowWindow(page, show)) appGetGUISystem()->SetFocus(nullptr);
}

void FUIManager::ShowMoreIntroduce(bool show) {
  if (!ShowWindow(MoreIntroduce, show) || !show) return;
  WWindow* tencent = ChildOf(MoreIntroduce, L"btnTencent");
  appGetGUISystem()->SetFocus(tencent);
  if (WWindow* flag = ChildOf(tencent, L"flagTencent")) flag->GotoFrame(1);
  if (WWindow* flag = ChildOf(ChildOf(MoreIntroduce, L"btnNetease"), L"flagNetease"))
    flag->GotoFrame(2);
}

void FUIManager::ShowWorkProcess(bool show, const int* statuses) {
  if (!WorkProcess) return;
  WorkProcess->Show(show);
  if (!show) {
    for (const wchar_t* name : kRows) {
      WWindow* action = ChildOf(ChildOf(WorkProcess, name), L"action");
      for (WWindow* window : {action, ChildOf(action, L"status_yes"), ChildOf(action, L"status_no"),
                              ChildOf(action, L"status_wait")}) {
        if (window) window->Show(0);
      }
    }
    return;
  }
  if (!statuses) return;
  for (int i = 0; i < kStatusRows; ++i) {
    if (WWindow* row = ChildOf(WorkProcess, kRows[i])) ShowRow(row, statuses[i]);
  }
}

}  // namespace Corvane
