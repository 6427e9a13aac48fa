#pragma once

#include "pawn/BaseballPawn.h"

namespace Corvane {

/// A pawn that does nothing of its own accord.
class FPawnState_None : public TState<ABaseballPawn> {};

/// A pawn at rest. A person's batter follows the remote with its bat, and swings when it does.
class FPawnState_Idle : public TState<ABaseballPawn> {
 public:
  void Update(ABaseballPawn* pawn, float seconds) override;
};

}  // namespace Corvane
