#pragma once

#include <memory>

#include "adb/AdbManager.h"
#include "corvane/MiniGame.h"
#include "zek/core/Thread.h"

namespace Corvane {

class FGameStateMachine;
class FHelperUtility;
class FUIManager;

/// The helper's game: a guided set-up of the emulator and the app in it, and then the motion
/// driver while the user plays there. For the game thread; statuses of the adb thread are taken
/// over in `Tick`.
class FGameNolviaHelper : public FMiniGameCommon {
 public:
  explicit FGameNolviaHelper(const wchar_t* startString);
  ~FGameNolviaHelper() override;

  void OnLevelLoaded(FLevel* level) override;
  void OnLevelUnloading(FLevel* level) override;
  void Tick(float seconds) override;
  void OnStart(wchar_t* startString) override;
  /// May be called more than once, and before `OnStart`.
  void OnShutdown() override;
  int OnEvent(const FEvent& event) override;
  void ExitGame(int code) override;

  /// Starts the motion driver, unless this game runs it already; `StopMotionDriver` stops it
  /// only then.
  void StartMotionDriver();
  void StopMotionDriver();

  std::unique_ptr<FUIManager> UIManager;
  int Unused = 0;
  std::unique_ptr<FHelperUtility> Utility;
  std::unique_ptr<FGameStateMachine> StateMachine;
  zek::Handle<zek::Thread> AdbThread;
  zek::Handle<FAdbManager> AdbManager;

 private:
  void StopAdbThread();
  /// Hands the adb thread's statuses to the states, in the order they were raised.
  void DeliverAdbStatuses();

  bool motionDriverStarted_ = false;
};

}  // namespace Corvane
