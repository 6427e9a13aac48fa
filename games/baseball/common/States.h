#pragma once

#include <span>

#include "corvane/StateMachine.h"

namespace Corvane {

/// The one object of a state class. All owners share it, and it keeps its fields from game to game.
template <class State>
inline State GState;

/// A row of an owner's table of states.
template <class Owner>
struct TStateRow {
  int Id;
  TState<Owner>* State;
};

/// Stores `id` and switches to its state; an id without a row is only stored. Without a machine
/// nothing happens.
template <class Owner>
void SwitchState(TStateMachine<Owner>* machine, std::span<const TStateRow<Owner>> table, int id,
                 int& storedId) {
  if (!machine) return;
  // Stored first, since the new state may switch again while it is entered.
  storedId = id;
  for (const TStateRow<Owner>& row : table) {
    if (row.Id == id) return machine->ChangeState(row.State);
  }
}

}  // namespace Corvane
