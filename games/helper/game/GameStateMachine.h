#pragma once

#include "corvane/Fundament.h"
#include "corvane/StateMachine.h"
#include "game/GameStates.h"

namespace Corvane {

/// The helper's nine states, of which one is current. A state's id is its place in `States`.
class FGameStateMachine : public TStateMachine<FGameNolviaHelper>, public FFundament {
 public:
  /// Enters None.
  explicit FGameStateMachine(FGameNolviaHelper* owner);

  /// Leaves the current state for that of `id`. The current id other than 0 changes nothing, nor
  /// does an id without a state.
  void ChangeState(int id);

  int PreviousId = 0;
  int CurrentId = 0;

  FGameNolviaStateNone None;
  FGameNolviaStateEntrance Entrance;
  FGameNolviaStateInstallEmulator InstallEmulator;
  FGameNolviaStateStartEmulator StartEmulator;
  FGameNolviaStateConnectAdb ConnectAdb;
  FGameNolviaStateInstallApk InstallApk;
  FGameNolviaStateStartApk StartApk;
  FGameNolviaStatePlaying Playing;
  FGameNolviaStateMore More;

 private:
  State* StateOf(int id);
};

}  // namespace Corvane
