// The module is loaded rather than linked, so this reads its objects through its headers and calls
// only what those define. The module keeps its classes' type information to itself, so the build
// leaves the sanitizer's check of an object's dynamic type out of this file.

#include "game/GameBaseBall.h"
#include "play/Game.h"
#include "scoring/GameLogicFunAccuracy.h"
#include "scoring/GameLogicFunHit.h"
#include "scoring/GameLogicFunPower.h"
#include "scoring/GameNoviceTask.h"

namespace test {
namespace {

template <class Mode>
Score scoreOf(const FGameLogic& logic, int player) {
  const FScore score = static_cast<const Mode&>(logic).GetScore(player);
  return {score.Count, score.Distance};
}

}  // namespace

Score heldScore(int player) {
  const auto& game = *static_cast<const FGameBaseBall*>(GRoot.GetGame());
  const FGameLogic& logic = *game.GameLogic;
  switch (game.PlayMode) {
    case PM_FunPower:
      return scoreOf<FGameLogicFunPower>(logic, player);
    case PM_FunAccuracy:
      return scoreOf<FGameLogicFunAccuracy>(logic, player);
    case PM_FunHit:
      return scoreOf<FGameLogicFunHit>(logic, player);
    case PM_NoviceTask:
      return {static_cast<const FGameNoviceTask&>(logic).Hits};
    default:
      return {};
  }
}

}  // namespace test
