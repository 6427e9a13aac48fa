#include "game/GameStateMachine.h"

namespace Corvane {

FGameStateMachine::FGameStateMachine(FGameNolviaHelper* owner) : TStateMachine(owner) {
  ChangeState(HS_None);
}

void FGameStateMachine::ChangeState(int id) {
  if (id == CurrentId && id != HS_None) return;
  State* next = StateOf(id);
  if (!next) return;
  PreviousId = CurrentId;
  CurrentId = id;
  TStateMachine::ChangeState(next);
}

FGameStateMachine::State* FGameStateMachine::StateOf(int id) {
  State* const states[] = {&None,       &Entrance, &InstallEmulator, &StartEmulator, &ConnectAdb,
                           &InstallApk, &StartApk, &Playing,         &More};
  return id >= 0 && id < static_cast<int>(std::size(states)) ? states[id] : nullptr;
}

}  // namespace Corvane
