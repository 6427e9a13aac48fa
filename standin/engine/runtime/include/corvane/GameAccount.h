#pragma once

#include <optional>
#include <utility>

#include "corvane/Array.h"
#include "corvane/EngineApi.h"
#include "corvane/Map.h"

struct AccountBS4Data;

namespace Corvane {

/// The game that the player chose in the lobby.
struct FSelectedGame {
  int Kind = 0;
  int GameId = 0;
};

/// An achievement of a game: reaching `Target` earns `Points`.
struct FAchievementAward {
  int Id = 0, Target = 0, Points = 0;
};

/// Something that a game counts: each of up to `Cap` earns `PointsEach`, and all at least
/// `Minimum`.
struct FBehaviourAward {
  int Id = 0, Cap = 0, Minimum = 0, PointsEach = 0;
};

/// What a game can earn.
struct FAwardConfig {
  TArray<FAchievementAward> Achievements;
  TArray<FBehaviourAward> Behaviours;
};

/// The player's account as games see it.
///
/// Games exchange zekcommon's records with it, yet the engine does not link zekcommon. So the
/// account keeps awards as plain values, and a template makes records of them in the caller's own
/// library; and the one record that it only carries is borrowed from the host.
class CORVANE_API GameAccount {
 public:
  /// Null when there is none.
  const FSelectedGame* GetSelectGame() const { return SelectedGame ? &*SelectedGame : nullptr; }
  /// The last four values are options of the lobby, which this engine does not have.
  void SetSelectGame(int kind, int gameId, int = 0, int = 0, int = 0, int = 0) {
    SelectedGame = {kind, gameId};
  }
  /// 0 when there is none.
  int GetCurrentGameId() const { return SelectedGame ? SelectedGame->GameId : 0; }

  /// Appends a game's awards as `AccountAchievementData` and `AccountBehaviourData`. Gives 0 when
  /// the game has none.
  template <class Achievement, class Behaviour>
  int GetAwardConfigByGameId(int gameId, TArray<Achievement>& achievements,
                             TArray<Behaviour>& behaviours) const {
    const FAwardConfig* config = Awards.Find(gameId);
    if (!config) return 0;
    for (const FAchievementAward& award : config->Achievements) {
      Achievement& record = achievements[achievements.Add({})];
      record.AchievementNumber = award.Id;
      record.Integer3 = award.Target;
      record.Integer4 = award.Points;
    }
    for (const FBehaviourAward& award : config->Behaviours) {
      Behaviour& record = behaviours[behaviours.Add({})];
      record.BehaviourNumber = award.Id;
      record.Integer2 = award.Cap;
      record.Integer3 = award.Minimum;
      record.Integer4 = award.PointsEach;
    }
    return 1;
  }

  /// The item of that resource type which a character wears; 0 for none.
  int GetDressItem(int character, int resourceType) const {
    const int* item = DressItems.Find({character, resourceType});
    return item ? *item : 0;
  }

  void SetGameResult(float result) { GameResult = result; }

  /// The number of players chosen: 1 or 2.
  int PlayType = 1;
  /// Set by a game that two people play.
  int TwoPlayers = 0;
  int FirstCharacter = 0;
  int SecondCharacter = 1;
  std::optional<FSelectedGame> SelectedGame;
  std::optional<float> GameResult;
  /// By game id.
  TMap<int, FAwardConfig> Awards;
  /// By character and resource type.
  TMap<std::pair<int, int>, int> DressItems;
  /// The host's record, to which a game assigns; null when the host keeps none.
  AccountBS4Data* BS4Record = nullptr;
};

}  // namespace Corvane
