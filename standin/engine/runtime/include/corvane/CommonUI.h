#pragma once

#include "corvane/Array.h"
#include "corvane/EngineApi.h"
#include "corvane/String.h"

/// The pages that all games share. Each keeps what it was last told to show.
namespace Corvane {

class FSkeletalMeshInstance;

/// A player of the end menu, or a row of its rank list.
struct FEndMenuPlayerInfo {
  FString Name;
  /// What is displayed. In a rank row it starts as a copy of `ScoreText`.
  FString ResultText;
  /// In a rank row, the stored score.
  FString ScoreText;
  FSkeletalMeshInstance* MeshInstance = nullptr;
  int CharacterIndex = 0;
  int Present = 0;
  int Winner = 0;
  /// The two marks of a rank row.
  int NewRecord = 0;
  int Highlighted = 0;
};

/// A counted line of the training results.
struct BehaviourInfo {
  FString Name;
  int Count = 0;
  int PointsEach = 0;
  int Id = 0;
};

/// An achievement line of the training results.
struct AchievementInfo {
  FString Name;
  int Achieved = 0;
  int Points = 0;
  int Id = 0;
};

/// The results page of a game for two.
struct FEndMenu {
  bool Shown = false;
  TArray<FEndMenuPlayerInfo> Players;
  TArray<FEndMenuPlayerInfo> RankList;
};

/// The results page of a training game for one.
class CORVANE_API WNewTrainEndMenuPanel {
 public:
  /// Null is an empty list.
  void ShowNewTrainEndMenuPanel(bool show, const TArray<BehaviourInfo>* behaviours,
                                const TArray<AchievementInfo>* achievements, int total);

  bool Shown = false;
  TArray<BehaviourInfo> Behaviours;
  TArray<AchievementInfo> Achievements;
  int Total = 0;
};

/// The page on which gold is bought.
class CORVANE_API WGoldExchangeDialog {
 public:
  void ShowGoldBoxUI(int show, int /*page*/) { Shown = show != 0; }

  bool Shown = false;
};

/// The menu of a paused game.
class CORVANE_API WPauseMenu {
 public:
  void SetPauseType(int type) { PauseType = type; }

  int PauseType = 0;
};

/// Holds the shared pages; no getter gives null.
class CORVANE_API FCommonUIManager {
 public:
  /// Null is an empty list. The other numbers are for the layout.
  void ShowEndMenu(int show, int immediately, const TArray<FEndMenuPlayerInfo>* players,
                   const TArray<FEndMenuPlayerInfo>* rankList, int = 0, int = 0, int = 0, int = 0);

  const FEndMenu* GetEndMenu() const { return &endMenu_; }
  WNewTrainEndMenuPanel* GetNewTrainEndMenuUI() { return &trainEndMenu_; }
  WGoldExchangeDialog* GetGoldExchangeUI() { return &goldExchange_; }
  WPauseMenu* GetPauseMenu() { return &pauseMenu_; }

 private:
  FEndMenu endMenu_;
  WNewTrainEndMenuPanel trainEndMenu_;
  WGoldExchangeDialog goldExchange_;
  WPauseMenu pauseMenu_;
};

}  // namespace Corvane
