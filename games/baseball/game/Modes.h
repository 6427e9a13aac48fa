#pragma once

#include "corvane/Math.h"

namespace Corvane {

enum EPlayMode : int { PM_None, PM_FunPower, PM_FunAccuracy, PM_FunHit, PM_Match, PM_NoviceTask };

/// The values in which the play modes differ.
struct FModeRules {
  EPlayMode Mode;
  /// The number in the start string that selects it.
  int StartMode;
  /// Of a hit ball, in metres a second squared.
  float Gravity;
  /// Under which its best scores are kept.
  const wchar_t* ScoreKey;
  /// The lobby's game whose awards it can earn; 0 for none.
  int GameId;
};

const FModeRules& GetModeRules(EPlayMode mode);

/// `PM_None` for a number that selects no mode.
EPlayMode GetPlayMode(int startMode);

/// Whether a hit is followed until it lands, and judged by its distance.
inline bool IsDistanceMode(EPlayMode mode) {
  return mode == PM_FunPower || mode == PM_NoviceTask;
}

enum EAccuracyTarget : int { AT_None, AT_Centre, AT_Left, AT_Right };

/// A direction that the accuracy mode asks for.
struct FAccuracyTarget {
  FVector2 Direction;
  int PlateYaw;
};

/// Null for anything but the three targets.
const FAccuracyTarget* FindAccuracyTarget(int target);

}  // namespace Corvane
