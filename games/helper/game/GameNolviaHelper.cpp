#include "game/GameNolviaHelper.h"

#include "game/GameStateMachine.h"
#include "nolviamotion/MotionDriver.h"
#include "pages/UIManager.h"
#include "utility/HelperUtility.h"

namespace Corvane {

FGameNolviaHelper::FGameNolviaHelper(const wchar_t* startString) : FMiniGameCommon(startString) {}

FGameNolviaHelper::~FGameNolviaHelper() {
  // A module must not be unloaded under its own thread.
  StopAdbThread();
  StopMotionDriver();
}

void FGameNolviaHelper::OnLevelLoaded(FLevel* level) {
  if (!GIsEditor) FMiniGameCommon::OnLevelLoaded(level);
}

void FGameNolviaHelper::OnLevelUnloading(FLevel* level) {
  if (!GIsEditor) FMiniGameCommon::OnLevelUnloading(level);
}

void FGameNolviaHelper::OnStart(wchar_t* startString) {
  FMiniGameCommon::OnStart(startString);
  GRoot.SetNolviaChannel(L"VAZoreve");
  if (GIsEditor) return;
  UIManager = std::make_unique<FUIManager>(this);
  Utility = std::make_unique<FHelperUtility>(UIManager.get());
  AdbManager = FAdbManager::createInstance();
  AdbThread = zek::Thread::createInstance();
  AdbThread->start(AdbManager.get());
  StateMachine = std::make_unique<FGameStateMachine>(this);
}

void FGameNolviaHelper::Tick(float seconds) {
  if (GIsEditor) return;
  FMiniGameCommon::Tick(seconds);
  if (!StateMachine) return;
  DeliverAdbStatuses();
  StateMachine->Update(seconds);
}

void FGameNolviaHelper::DeliverAdbStatuses() {
  if (!AdbManager) return;
  for (int code : AdbManager->TakeStatuses()) {
    FGameEvent event;
    event.Type = 2;
    event.Name = L"AdbStatus";
    event.Payload = &code;
    OnEvent(event);
    if (!StateMachine) return;
  }
}

int FGameNolviaHelper::OnEvent(const FEvent& event) {
  if (GIsEditor) return 0;
  if (StateMachine && StateMachine->OnEvent(event)) return 1;
  if (UIManager) UIManager->OnEvent(event);
  return FMiniGameCommon::OnEvent(event);
}

void FGameNolviaHelper::ExitGame(int code) {
  if (!GIsEditor) StopAdbThread();
  FMiniGameCommon::ExitGame(code);
}

void FGameNolviaHelper::OnShutdown() {
  FMiniGameCommon::OnShutdown();
  if (GIsEditor) return;
  // The thread goes first, so that nothing it does meets a page or a state that is gone.
  StopAdbThread();
  // Deleting the machine runs no state's `Exit`, so the playing state cannot stop the driver.
  StopMotionDriver();
  Utility.reset();
  UIManager.reset();
  StateMachine.reset();
}

void FGameNolviaHelper::StopAdbThread() {
  if (AdbThread) AdbThread->shutdown();
}

void FGameNolviaHelper::StartMotionDriver() {
  if (std::exchange(motionDriverStarted_, true)) return;
  appStartNolviaMotionDriver();
}

void FGameNolviaHelper::StopMotionDriver() {
  if (!std::exchange(motionDriverStarted_, false)) return;
  appStopNolviaMotionDriver();
}

}  // namespace Corvane
