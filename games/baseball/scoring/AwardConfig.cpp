#include "scoring/AwardConfig.h"

#include "zek/common/account/FeatureRecords.h"

namespace Corvane {

FAwardConfig ReadAwardConfig(const GameAccount& account, int gameId) {
  TArray<AccountAchievementData> achievements;
  TArray<AccountBehaviourData> behaviours;
  account.GetAwardConfigByGameId(gameId, achievements, behaviours);
  FAwardConfig config;
  for (const AccountAchievementData& record : achievements) {
    config.Achievements.Add(
        {.Id = record.AchievementNumber, .Target = record.Integer3, .Points = record.Integer4});
  }
  for (const AccountBehaviourData& record : behaviours) {
    config.Behaviours.Add({.Id = record.BehaviourNumber,
                           .Cap = record.Integer2,
                           .Minimum = record.Integer3,
                           .PointsEach = record.Integer4});
  }
  return config;
}

}  // namespace Corvane
