#pragma once

#include "corvane/Fundament.h"
#include "corvane/StateMachine.h"
#include "corvane/String.h"

namespace Corvane {

class FGameNolviaHelper;

enum EHelperState : int {
  HS_None = 0,
  HS_Entrance = 1,
  HS_InstallEmulator = 2,
  HS_StartEmulator = 3,
  HS_ConnectAdb = 4,
  HS_InstallApk = 5,
  HS_StartApk = 6,
  HS_Playing = 7,
  HS_More = 8,
};

/// The base of the helper's states. Entering one writes its name to the log.
class FGameNolviaState : public TState<FGameNolviaHelper>, public FFundament {
 public:
  explicit FGameNolviaState(const wchar_t* name) : name_(name) {}

  void Enter(FGameNolviaHelper* owner) override;

 protected:
  /// Adds the seconds to `timer`, and gives true, with the timer at 0 again, once it is over
  /// `period`.
  static bool Poll(float& timer, float seconds, float period);

 private:
  const wchar_t* name_;
};

/// Before the first tick.
class FGameNolviaStateNone : public FGameNolviaState {
 public:
  FGameNolviaStateNone() : FGameNolviaState(L"FGameNolviaStateNone") {}
  void Update(FGameNolviaHelper* owner, float seconds) override;
};

/// The entrance page: set-up, the baseball game, or other platforms.
class FGameNolviaStateEntrance : public FGameNolviaState {
 public:
  FGameNolviaStateEntrance() : FGameNolviaState(L"FGameNolviaStateEntrance") {}
  void Enter(FGameNolviaHelper* owner) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;
  void Exit(FGameNolviaHelper* owner) override;
};

/// Waits for the emulator to be installed.
class FGameNolviaStateInstallEmulator : public FGameNolviaState {
 public:
  FGameNolviaStateInstallEmulator() : FGameNolviaState(L"FGameNolviaStateInstallEmulator") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;

  float Timer = 0;
  int Unused = 0;
};

/// Waits for the emulator's window.
class FGameNolviaStateStartEmulator : public FGameNolviaState {
 public:
  FGameNolviaStateStartEmulator() : FGameNolviaState(L"FGameNolviaStateStartEmulator") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;

  float Timer = 0;
  int Unused = 0;
};

/// Waits until adb reaches the emulator.
class FGameNolviaStateConnectAdb : public FGameNolviaState {
 public:
  enum ELink { kIdle = 0, kConnected = 1, kDeviceError = -1 };

  FGameNolviaStateConnectAdb() : FGameNolviaState(L"FGameNolviaStateConnectAdb") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;

  float Timer = 0;
  int Link = kIdle;
};

/// Installs the app, once the user asks for it.
class FGameNolviaStateInstallApk : public FGameNolviaState {
 public:
  FGameNolviaStateInstallApk() : FGameNolviaState(L"FGameNolviaStateInstallApk") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;

  float PollTimer = 0;
  float RetryTimer = 0;
  unsigned char Installed = 0;
  unsigned char InstallRequested = 0;
};

/// No state leads here; it keeps its number so that the later states keep theirs.
class FGameNolviaStateStartApk : public FGameNolviaState {
 public:
  FGameNolviaStateStartApk() : FGameNolviaState(L"FGameNolviaStateStartApk") {}
};

/// The user plays in the emulator while the motion driver runs.
class FGameNolviaStatePlaying : public FGameNolviaState {
 public:
  FGameNolviaStatePlaying() : FGameNolviaState(L"FGameNolviaStatePlaying") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;
  void Exit(FGameNolviaHelper* owner) override;

  float Timer = 0;
  /// The tray event raised last.
  FString LastTray;

 private:
  void RaiseTray(FGameNolviaHelper* owner, bool show);
};

/// The page of partner platforms.
class FGameNolviaStateMore : public FGameNolviaState {
 public:
  FGameNolviaStateMore() : FGameNolviaState(L"FGameNolviaStateMore") {}
  void Enter(FGameNolviaHelper* owner) override;
  void Update(FGameNolviaHelper* owner, float seconds) override;
  int OnEvent(FGameNolviaHelper* owner, const FEvent& event) override;
  void Exit(FGameNolviaHelper* owner) override;

  float Timer = 0;
};

}  // namespace Corvane
