#pragma once

#include "common/Masked.h"

namespace Corvane {

/// What a training game counts for its results page.
struct FModeStatistics {
  void Reset() {
    for (Masked* counter :
         {&HomeRuns, &BeyondTarget, &Hits, &BestCombo, &BestGrades, &NormalGrades, &NotBadGrades}) {
      *counter = 0;
    }
    TotalDistance = 0;
  }

  Masked HomeRuns, BeyondTarget;
  /// Metres.
  int TotalDistance = 0;
  Masked Hits, BestCombo;
  Masked BestGrades, NormalGrades, NotBadGrades;
};

}  // namespace Corvane
