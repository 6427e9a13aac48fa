#pragma once

#include <optional>
#include <utility>

#include "corvane/CommonUI.h"
#include "corvane/GameAccount.h"
#include "corvane/Journal.h"

namespace Corvane {

class APawn;

/// Best scores, as texts by character and key.
class CORVANE_API FScoreManager {
 public:
  /// Gives 0 and leaves `text` as it was when there is no such score.
  int GetScore(int character, const FString& key, FString& text) const;
  void SaveScore(int character, const FString& key, const FString& text) {
    scores_.Set({character, key}, text);
  }
  void Clear(int character, const FString& key) { scores_.Remove({character, key}); }

 private:
  TMap<std::pair<int, FString>, FString> scores_;
};

/// One of the characters that players choose from.
struct CharacterInfo {
  FString Name;
  int Sex = 0;
  int BodyType = 0;
};

/// The characters, and which of them the players chose.
class CORVANE_API FPawnManager {
 public:
  explicit FPawnManager(const FScoreManager& scores) : scores_(scores) {}

  /// Null for an index beyond the list.
  const CharacterInfo* GetCharacterInfo(int index) const;

  /// A row for each character that has a score under `key`, in the characters' order.
  TArray<FEndMenuPlayerInfo> GetRankListRecord(const FString& key) const;

  void InitPawnDressUp(int resourceType, APawn* pawn, int item) const;

  TArray<CharacterInfo> Characters;
  int FirstCharacter = 0;
  int SecondCharacter = 1;

 private:
  const FScoreManager& scores_;
};

/// The account's standing with the server.
class CORVANE_API FAccountManager {
 public:
  static constexpr int kLoggedIn = 2;

  int GetCurrentAccountStatus() const { return Status; }

  int Status = 0;
};

/// A game's line to the server. What is sent is recorded.
class CORVANE_API FGameNetInterface {
 public:
  struct Achievement {
    int GameId = 0;
    int Id = 0;
    FString Time;
  };

  void RequestAchievementSendAchievement(int gameId, int achievementId, const FString& time) {
    SentAchievements.Add({gameId, achievementId, time});
  }

  TJournal<Achievement> SentAchievements;
};

/// Usage statistics of training games, recorded in `FGameShare::Analytics`.
class CORVANE_API UMengTrainningEvent {
 public:
  static void CountMessageToUMeng_LoadingFinished(int gameId);
  static void CountMessageToUMeng_StartButtonClick(int gameId);
};

/// Which game to start, and how.
struct FStartGameModuleInfo {
  /// The library, such as "baseballgame".
  FString ModuleName;
  /// The game's folder below the data root.
  FString GameName;
  /// Given to `CreateGame` and `OnStart`.
  FString StartString;
  /// A file in the game's folder; empty for a level without actors.
  FString LevelName;
};

/// What outlasts a single game: the account, the scores and the shared pages.
class CORVANE_API FGameShare {
 public:
  struct Count {
    /// "LoadingFinished" or "StartButtonClick".
    FString Event;
    int GameId = 0;
  };

  /// Reads characters, account and awards from a file. Gives 0, with a log line, when it is
  /// missing or malformed.
  int LoadAccounts(const FString& path);

  GameAccount* GetGameAccount() { return &Account; }
  void LoadShareUI() { ShareUILoaded = true; }

  /// Has the engine start that game at the end of the frame, on top of the running one.
  void StartGame(int /*lobby*/, const FStartGameModuleInfo& info, int /*flags*/) {
    RequestedGame = info;
  }

  GameAccount Account;
  FScoreManager Scores;
  FPawnManager Pawns{Scores};
  FAccountManager Accounts;
  FGameNetInterface Net;
  FCommonUIManager CommonUI;
  TJournal<Count> Analytics;
  bool ShareUILoaded = false;
  std::optional<FStartGameModuleInfo> RequestedGame;
};

/// Null without an `FEngine`.
CORVANE_API FGameShare* appGetGameShare();

}  // namespace Corvane
