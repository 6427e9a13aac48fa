#include "corvane/CommonUI.h"

namespace Corvane {
namespace {

template <class T>
TArray<T> CopyOf(const TArray<T>* list) {
  return list ? *list : TArray<T>();
}

}  // namespace

void WNewTrainEndMenuPanel::ShowNewTrainEndMenuPanel(bool show,
                                                     const TArray<BehaviourInfo>* behaviours,
                                                     const TArray<AchievementInfo>* achievements,
                                                     int total) {
  Shown = show;
  Behaviours = CopyOf(behaviours);
  Achievements = CopyOf(achievements);
  Total = total;
}

void FCommonUIManager::ShowEndMenu(int show, int, const TArray<FEndMenuPlayerInfo>* players,
                                   const TArray<FEndMenuPlayerInfo>* rankList, int, int, int, int) {
  endMenu_ = {show != 0, CopyOf(players), CopyOf(rankList)};
}

}  // namespace Corvane
