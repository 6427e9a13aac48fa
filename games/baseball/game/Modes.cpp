#include "game/Modes.h"

#include <algorithm>
#include <iterator>

namespace Corvane {
namespace {

/// In the order of `EPlayMode`.
constexpr FModeRules kModes[] = {
    {PM_None, -1, 0, L"", 0},
    {PM_FunPower, 0, -6, L"HomeRun", 26},
    {PM_FunAccuracy, 1, -10, L"ScoreAcc", 27},
    {PM_FunHit, 2, -10, L"ScoreHit", 28},
    {PM_Match, 3, -11.8f, L"", 0},
    {PM_NoviceTask, 5, -6, L"ScoreTask", 0},
};

constexpr FAccuracyTarget kTargets[] = {
    {{0.0001f, -765}, 0}, {{-2708, -3965}, -6241}, {{2701, -3965}, 6241}};

}  // namespace

const FModeRules& GetModeRules(EPlayMode mode) {
  return kModes[mode];
}

EPlayMode GetPlayMode(int startMode) {
  const auto found =
      std::ranges::find(kModes + PM_FunPower, std::end(kModes), startMode, &FModeRules::StartMode);
  return found == std::end(kModes) ? PM_None : found->Mode;
}

const FAccuracyTarget* FindAccuracyTarget(int target) {
  return target >= AT_Centre && target <= AT_Right ? &kTargets[target - AT_Centre] : nullptr;
}

}  // namespace Corvane
