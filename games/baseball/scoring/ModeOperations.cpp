#include "scoring/ModeOperations.h"

#include <type_traits>

#include "scoring/GameLogicFunAccuracy.h"
#include "scoring/GameLogicFunHit.h"
#include "scoring/GameLogicFunPower.h"
#include "scoring/GameLogicMatch.h"
#include "scoring/GameNoviceTask.h"

namespace Corvane::Logic {
namespace {

/// Calls `operation` with the logic as the first of `Modes` that it is; false when it is none.
template <class... Modes, class Logic, class Operation>
bool CallAs(Logic& logic, Operation&& operation) {
  const auto as = [&]<class Mode>() {
    using Target = std::conditional_t<std::is_const_v<Logic>, const Mode, Mode>;
    Target* mode = dynamic_cast<Target*>(&logic);
    if (mode) operation(*mode);
    return mode != nullptr;
  };
  return (as.template operator()<Modes>() || ...);
}

}  // namespace

void StartSecondPlayer(FGameLogic& logic) {
  logic.TurnMarker = FGameLogic::kSecondTurn;
  CallAs<FGameNoviceTask>(logic, [](FGameNoviceTask& task) { task.Hits = 0; });
}

void Tick(FGameLogic& logic, float seconds) {
  CallAs<FGameLogicMatch>(logic, [=](FGameLogicMatch& match) { match.Tick(seconds); });
}

void OnBatContact(FGameLogic& logic) {
  CallAs<FGameLogicFunPower, FGameLogicFunAccuracy, FGameLogicFunHit>(
      logic, [](auto& mode) { mode.OnBatContact(); });
}

void CheckAchievements(FGameLogic& logic, FAchievements& achievements) {
  CallAs<FGameLogicFunPower, FGameLogicFunAccuracy, FGameLogicFunHit>(
      logic, [&](auto& mode) { mode.CheckAchievements(achievements); });
}

FScore GetScore(const FGameLogic& logic, int player) {
  FScore score;
  CallAs<FGameLogicFunPower, FGameLogicFunAccuracy, FGameLogicFunHit>(
      logic, [&](const auto& mode) { score = mode.GetScore(player); });
  return score;
}

std::optional<float> GetGameResult(const FGameLogic& logic) {
  std::optional<float> result;
  CallAs<FGameLogicFunPower, FGameLogicFunAccuracy, FGameLogicFunHit, FGameNoviceTask>(
      logic, [&](const auto& mode) { result = mode.GetGameResult(); });
  return result;
}

float GetPitchXOffset(const FGameLogic& logic) {
  float offset = 0;
  CallAs<FGameLogicFunPower, FGameNoviceTask>(
      logic, [&](const auto& mode) { offset = mode.GetPitchXOffset(); });
  return offset;
}

}  // namespace Corvane::Logic
