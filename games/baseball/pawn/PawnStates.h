#pragma once

#include "pawn/BaseballPawn.h"

namespace Corvane {

/// A pawn that does nothing of its own accord.
class FPawnState_None : public TState<ABaseballPawn> {};

/// A pawn at rest. A person's batter follows the remote with its bat, and swings when it does; a
/// person's pitcher in a match aims with the lane keys and pitches with a throw of the remote.
class FPawnState_Idle : public TState<ABaseballPawn> {
 public:
  void Update(ABaseballPawn* pawn, float seconds) override;
};

/// A person's pitch: the throw's strength, felt for a moment, makes the pitch's speed.
class FPawnState_Pitching : public TState<ABaseballPawn> {
 public:
  void Enter(ABaseballPawn* pawn) override;
  void Update(ABaseballPawn* pawn, float seconds) override;
  void Exit(ABaseballPawn* pawn) override;

 private:
  float power_ = 0;
  float elapsed_ = 0;
};

/// A pawn in the air. It has no id, and does nothing of its own accord.
class FPawnState_Fly : public TState<ABaseballPawn> {};

}  // namespace Corvane
