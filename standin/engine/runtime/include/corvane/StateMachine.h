#pragma once

#include "corvane/Event.h"

namespace Corvane {

/// A state of an `Owner`. Every step does nothing unless it is overridden.
template <class Owner>
class TState {
 public:
  virtual ~TState() = default;

  virtual void Enter(Owner*) {}
  /// Called just before every `Update`.
  virtual void PreUpdate(Owner*) {}
  virtual void Update(Owner*, float /*seconds*/) {}
  /// Gives non-zero when the event is consumed.
  virtual int OnEvent(Owner*, const FEvent&) { return 0; }
  virtual void Exit(Owner*) {}
};

/// Runs the states of one owner, which it borrows. A state may change the state in any step.
template <class OwnerType>
class TStateMachine {
 public:
  using State = TState<OwnerType>;

  /// `first` becomes current without being entered.
  explicit TStateMachine(OwnerType* owner, State* first = nullptr)
      : Owner(owner), CurrentState(first) {}
  virtual ~TStateMachine() = default;

  virtual void Update(float seconds) {
    if (GlobalState) GlobalState->PreUpdate(Owner);
    if (GlobalState) GlobalState->Update(Owner, seconds);
    if (CurrentState) CurrentState->PreUpdate(Owner);
    if (CurrentState) CurrentState->Update(Owner, seconds);
  }

  /// Changing to the current state leaves it and enters it again.
  void ChangeState(State* next) {
    PreviousState = CurrentState;
    if (CurrentState) CurrentState->Exit(Owner);
    CurrentState = next;
    if (next) next->Enter(Owner);
  }

  int OnEvent(const FEvent& event) {
    return CurrentState ? CurrentState->OnEvent(Owner, event) : 0;
  }

  OwnerType* Owner;
  State* CurrentState;
  State* PreviousState = nullptr;
  /// Updated before the current state.
  State* GlobalState = nullptr;
};

}  // namespace Corvane
