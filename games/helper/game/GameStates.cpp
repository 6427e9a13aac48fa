#include "game/GameStates.h"

#include <optional>

#include "corvane/GameShare.h"
#include "corvane/Log.h"
#include "corvane/Window.h"
#include "game/GameNolviaHelper.h"
#include "game/GameStateMachine.h"
#include "nolviamotion/MotionDriver.h"
#include "pages/UIManager.h"
#include "utility/HelperUtility.h"

namespace Corvane {
namespace {

constexpr float kPollPeriod = 1;
constexpr float kAdbPollPeriod = 0.5f;
constexpr float kFirstPollAfter = 0.5f;
constexpr float kRetryPeriod = 10;
constexpr int kBackKey = 1;

enum ERow : int { kNothing = 0, kChecking = 1, kInProgress = 2, kDone = 3, kMissing = -1 };

/// A key's release; on the entrance page any key's.
bool IsKeyRelease(const FEvent& event, bool anyKey = false) {
  const auto* key = event.As<FControllerEvent>();
  return key && key->Action == KA_Release && (anyKey || key->Key == kBackKey);
}

/// The window of a button press, or null.
const WWindow* PressedButton(const FEvent& event) {
  const auto* gui = event.As<FGUIEvent>();
  return gui && gui->Action == GA_ButtonPress ? gui->Source : nullptr;
}

bool IsPressed(const FEvent& event, const wchar_t* name) {
  const WWindow* button = PressedButton(event);
  return button && button->GetWindowName() == name;
}

/// A press of "do" in that row of the work page.
bool IsRowButtonPressed(const FEvent& event, const wchar_t* row) {
  const WWindow* button = PressedButton(event);
  const WWindow* parent = button ? button->GetParent() : nullptr;
  const WWindow* grandparent = parent ? parent->GetParent() : nullptr;
  return button && button->GetWindowName() == L"do" && grandparent &&
         grandparent->GetWindowName() == row;
}

std::optional<int> AdbStatusOf(const FEvent& event) {
  const auto* named = event.As<FGameEvent>();
  if (!named || named->Name != L"AdbStatus" || !named->Payload) return std::nullopt;
  return *static_cast<const int*>(named->Payload);
}

FGameStateMachine& Machine(FGameNolviaHelper* owner) {
  return *owner->StateMachine;
}

FUIManager& Pages(FGameNolviaHelper* owner) {
  return *owner->UIManager;
}

FHelperUtility& Utility(FGameNolviaHelper* owner) {
  return *owner->Utility;
}

void ShowRows(FGameNolviaHelper* owner, int emulator, int running, int app) {
  const int statuses[] = {emulator, running, app};
  Pages(owner).ShowWorkProcess(true, statuses);
}

/// The back key and "close" of the set-up pages lead to the entrance.
std::optional<int> LeaveSetUp(FGameNolviaHelper* owner, const FEvent& event) {
  if (IsKeyRelease(event)) {
    Machine(owner).ChangeState(HS_Entrance);
    return 1;
  }
  if (IsPressed(event, L"close")) Machine(owner).ChangeState(HS_Entrance);
  return std::nullopt;
}

}  // namespace

void FGameNolviaState::Enter(FGameNolviaHelper*) {
  appLog(L"%s::Enter", name_);
}

bool FGameNolviaState::Poll(float& timer, float seconds, float period) {
  timer += seconds;
  if (timer <= period) return false;
  timer = 0;
  return true;
}

void FGameNolviaStateNone::Update(FGameNolviaHelper* owner, float) {
  Machine(owner).ChangeState(HS_Entrance);
}

void FGameNolviaStateEntrance::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Pages(owner).ShowWorkProcess(false);
  Pages(owner).ShowEntrance(true);
  Utility(owner).ReadUpdateConfig();
  Utility(owner).CheckVersion();
  Utility(owner).DownloadUpdateConfig();
}

int FGameNolviaStateEntrance::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (IsKeyRelease(event, true)) return 1;
  if (IsPressed(event, L"game")) {
    FGameShare* share = appGetGameShare();
    if (!Utility(owner).HasReceiver() || !share) {
      Pages(owner).ShowNoDeviceError(true);
    } else {
      share->LoadShareUI();
      share->GetGameAccount()->SetSelectGame(1, 6, 0, 1, 1, 0);
      share->StartGame(0, {L"baseballgame", L"Baseball", L"0", L"Gyro_Baseball.map"}, 0);
    }
  } else if (IsPressed(event, L"emulator")) {
    Machine(owner).ChangeState(HS_InstallEmulator);
  } else if (IsPressed(event, L"other")) {
    Machine(owner).ChangeState(HS_More);
  } else if (IsPressed(event, L"update_ok")) {
    Utility(owner).OpenUpdatePage();
    Pages(owner).ShowUpdateNotify(false);
  } else if (IsPressed(event, L"update_cancel")) {
    Pages(owner).ShowUpdateNotify(false);
  }
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStateEntrance::Exit(FGameNolviaHelper* owner) {
  Pages(owner).ShowEntrance(false);
}

void FGameNolviaStateInstallEmulator::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Timer = kFirstPollAfter;
  Unused = 0;
  Pages(owner).ShowWorkProcess(false);
  ShowRows(owner, kChecking, kNothing, kNothing);
}

void FGameNolviaStateInstallEmulator::Update(FGameNolviaHelper* owner, float seconds) {
  if (!Poll(Timer, seconds, kPollPeriod)) return;
  if (Utility(owner).QueryEmulatorInstall() == -1) return ShowRows(owner, kInProgress, 0, 0);
  if (Utility(owner).QueryEmulatorInstall() != -2)
    return Machine(owner).ChangeState(HS_StartEmulator);
  ShowRows(owner, kMissing, kNothing, kNothing);
}

int FGameNolviaStateInstallEmulator::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (const auto consumed = LeaveSetUp(owner, event)) return *consumed;
  if (IsRowButtonPressed(event, L"IsInstallEmu")) Utility(owner).OpenEmulatorDownloadPage();
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStateStartEmulator::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Timer = kFirstPollAfter;
  Unused = 0;
  ShowRows(owner, kDone, kChecking, kNothing);
}

void FGameNolviaStateStartEmulator::Update(FGameNolviaHelper* owner, float seconds) {
  if (!Poll(Timer, seconds, kPollPeriod)) return;
  if (Utility(owner).QueryEmulatorInstall() < 0)
    return Machine(owner).ChangeState(HS_InstallEmulator);
  if (Utility(owner).IsEmulatorRunning()) return Machine(owner).ChangeState(HS_ConnectAdb);
  ShowRows(owner, kDone, kMissing, kNothing);
}

int FGameNolviaStateStartEmulator::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (const auto consumed = LeaveSetUp(owner, event)) return *consumed;
  if (IsRowButtonPressed(event, L"IsRunningEmu") && Utility(owner).LaunchEmulator())
    Machine(owner).ChangeState(HS_ConnectAdb);
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStateConnectAdb::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Timer = 0;
  Link = kIdle;
  ShowRows(owner, kDone, kInProgress, kNothing);
  // The first try takes it that adb reaches the emulator already.
  owner->AdbManager->AdbCheckApp();
}

void FGameNolviaStateConnectAdb::Update(FGameNolviaHelper* owner, float seconds) {
  if (!Poll(Timer, seconds, kAdbPollPeriod)) return;
  if (!Utility(owner).IsEmulatorRunning()) return Machine(owner).ChangeState(HS_StartEmulator);
  if (Link != kDeviceError) return;
  Link = kIdle;
  owner->AdbManager->AdbDisconnect();
  owner->AdbManager->AdbConnect();
  owner->AdbManager->AdbCheckApp();
}

int FGameNolviaStateConnectAdb::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (const auto consumed = LeaveSetUp(owner, event)) return *consumed;
  const std::optional<int> status = AdbStatusOf(event);
  if (status == AdbReachesEmulator) {
    Link = kConnected;
    Machine(owner).ChangeState(HS_InstallApk);
  } else if (status == AdbDeviceError) {
    Link = kDeviceError;
  }
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStateInstallApk::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  RetryTimer = 0;
  PollTimer = kFirstPollAfter;
  Installed = 0;
  InstallRequested = 0;
  ShowRows(owner, kDone, kDone, kChecking);
}

void FGameNolviaStateInstallApk::Update(FGameNolviaHelper* owner, float seconds) {
  RetryTimer += seconds;
  if (Poll(PollTimer, seconds, kPollPeriod)) {
    if (!Utility(owner).IsEmulatorRunning()) return Machine(owner).ChangeState(HS_StartEmulator);
    if (Installed) return Machine(owner).ChangeState(HS_Playing);
  }
  if (RetryTimer < kRetryPeriod || Installed) return;
  // No answer came: the user may try again.
  RetryTimer = 0;
  InstallRequested = 0;
  ShowRows(owner, kDone, kDone, kMissing);
}

int FGameNolviaStateInstallApk::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (const auto consumed = LeaveSetUp(owner, event)) return *consumed;
  if (IsRowButtonPressed(event, L"IsInstallGame")) {
    InstallRequested = 1;
    owner->AdbManager->AdbCheckApp();
  }
  switch (AdbStatusOf(event).value_or(0)) {
    case AdbDeviceError:
      Machine(owner).ChangeState(HS_ConnectAdb);
      break;
    case AdbInstallSuccess:
    case AdbAppInstalled:
      Installed = 1;
      break;
    case AdbPackageManagerNotReady:
      owner->AdbManager->AdbInstallApk();
      break;
    case AdbAppMissing:
      if (!InstallRequested) {
        ShowRows(owner, kDone, kDone, kMissing);
        break;
      }
      ShowRows(owner, kDone, kDone, kInProgress);
      owner->AdbManager->AdbInstallApk();
      break;
    default:
      break;
  }
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStatePlaying::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Timer = 0;
  LastTray.Empty();
  Pages(owner).ShowPlaying(true);
  owner->StartMotionDriver();
}

void FGameNolviaStatePlaying::Update(FGameNolviaHelper* owner, float seconds) {
  if (!Poll(Timer, seconds, kPollPeriod)) return;
  FUIManager& pages = Pages(owner);
  if (appGetNolviaMotionDriverError() == kMotionNoReceiver) {
    pages.ShowPlaying(false);
    pages.ShowPlayingNoGame(false);
    pages.ShowPlayingNoDevice(true);
    return RaiseTray(owner, false);
  }
  if (Utility(owner).IsEmulatorRunning() && appGetNolviaMotionDriverError() != kMotionNoClient) {
    pages.ShowPlayingNoDevice(false);
    pages.ShowPlayingNoGame(false);
    pages.ShowPlaying(true);
    return RaiseTray(owner, true);
  }
  pages.ShowPlaying(false);
  pages.ShowPlayingNoDevice(false);
  pages.ShowPlayingNoGame(true);
  RaiseTray(owner, false);
}

void FGameNolviaStatePlaying::RaiseTray(FGameNolviaHelper* owner, bool show) {
  const FString name = show ? L"ShowTray-True" : L"ShowTray-False";
  if (LastTray == name) return;
  LastTray = name;
  Utility(owner).RaiseShowTray(show);
}

int FGameNolviaStatePlaying::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (IsKeyRelease(event)) return 1;
  if (IsPressed(event, L"close")) Machine(owner).ChangeState(HS_Entrance);
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStatePlaying::Exit(FGameNolviaHelper* owner) {
  Pages(owner).ShowPlaying(false);
  Pages(owner).ShowPlayingNoDevice(false);
  Pages(owner).ShowPlayingNoGame(false);
  owner->StopMotionDriver();
}

void FGameNolviaStateMore::Enter(FGameNolviaHelper* owner) {
  FGameNolviaState::Enter(owner);
  Timer = 0;
  Pages(owner).ShowMoreIntroduce(true);
}

void FGameNolviaStateMore::Update(FGameNolviaHelper*, float seconds) {
  Poll(Timer, seconds, kPollPeriod);
}

int FGameNolviaStateMore::OnEvent(FGameNolviaHelper* owner, const FEvent& event) {
  if (IsKeyRelease(event)) return 1;
  const auto* gui = event.As<FGUIEvent>();
  WWindow* button = gui ? gui->Source : nullptr;
  const FString name = button ? button->GetWindowName() : FString();
  const bool tencent = name == L"btnTencent";
  if (tencent || name == L"btnNetease") {
    WWindow* flag = ChildOf(button, tencent ? L"flagTencent" : L"flagNetease");
    FGUISystem& windows = *appGetGUISystem();
    const bool leaves = gui->Action == GA_FocusLost || gui->Action == GA_MouseLeave;
    if (leaves && windows.GetFocus() != button && flag) flag->GotoFrame(2);
    if (gui->Action == GA_MouseEnter && flag) flag->GotoFrame(1);
    if (gui->Action == GA_FocusGained && tencent) {
      ShowWindow(windows.FindWindowByName(L"picTencent"), true);
      ShowWindow(windows.FindWindowByName(L"picNetease"), false);
    } else if (gui->Action == GA_FocusGained) {
      const WWindow* page = button->GetParent() ? button->GetParent()->GetParent() : nullptr;
      ShowWindow(ChildOf(page, L"picNetease"), true);
      ShowWindow(ChildOf(page, L"picTencent"), false);
    }
  }
  if (IsPressed(event, L"close")) Machine(owner).ChangeState(HS_Entrance);
  return FGameNolviaState::OnEvent(owner, event);
}

void FGameNolviaStateMore::Exit(FGameNolviaHelper* owner) {
  Pages(owner).ShowMoreIntroduce(false);
}

}  // namespace Corvane
