#pragma once

#include <array>
#include <memory>
#include <optional>

#include "camera/Camera.h"
#include "corvane/MiniGame.h"
#include "flow/GameStates.h"
#include "game/LevelActors.h"
#include "game/Modes.h"
#include "game/PlayerInputRecord.h"
#include "game/ServerReplies.h"
#include "hud/BaseballHud.h"
#include "hud/GuidePages.h"
#include "inputhub/VirtualRemote.h"
#include "props/RunningEmitter.h"
#include "scoring/Achievements.h"
#include "scoring/GameLogic.h"

namespace Corvane {

class ABaseballPawn;

/// The baseball game. It owns the flow, the scoring, the camera and the display, and borrows the
/// level's actors. All of the module runs on the game thread.
class FGameBaseBall : public FMiniGameCommon {
 public:
  /// Seconds from a verdict to the next pitch.
  static constexpr float kTurnPause = 2;

  explicit FGameBaseBall(const wchar_t* startString);
  ~FGameBaseBall() override;

  // The level, the tick and the scenes: GameBaseBall.cpp.
  using FMiniGameCommon::Exec;
  int Exec(wchar_t* command, FString& output) override;
  void OnLevelLoaded(FLevel* level) override;
  void OnLevelUnloading(FLevel* level) override;
  void Tick(float seconds) override;
  virtual void PauseGame();
  virtual void ResumeGame();
  /// Stops the game's time under a veil, until the player swings.
  void SetFrozen(bool frozen);
  void PlaySceneByTag(const FString& tag);
  void StopSceneByTag(const FString& tag);
  ABaseBall* GetBall(int index) const { return Actors.GetBall(index); }
  ACamera& GetCameraActor() const { return *CameraController->GetCameraActor(); }

  /// The engine's main menu asks nothing of this game, whose own menu is a stage of its flow.
  void OnBackToMainMenu() override {}

  // Starting a game and changing sides: GameSetUp.cpp.
  void OnStart(wchar_t* startString) override;
  void OnStartGame(const StartGameInfo* info) override;
  void OnRestartGame() override;
  void ContinueGame() override;
  /// Sets the game up anew for the number of players that the account has chosen.
  void SetupGamePlayers();
  void SwapPlayers();
  /// Undoes `SwapPlayers` for a new series of a game for two.
  void GiveFirstPlayerTheBat();
  int CreateGameLogic(int mode, int players);

  // The course of a round: GameRound.cpp.
  /// `id` is an `EGameState`; any other is only stored.
  void ChangeGameState(int id);
  void BeginPitching();
  void ScheduleNextTurn(float delay);
  void RequestPitch(float delay);
  /// Goes on to the next player, or to the results.
  void LeaveRound();
  bool ShowsSwingTip(int pitchNumber) const;
  /// `target` is an `EAccuracyTarget`.
  void ShowScorePlate(int target);
  void ResetFieldObjects();

  // Input: GameInput.cpp.
  int OnEvent(const FEvent& event) override;
  void SyncPlayerKeys(int player);
  /// The newest samples of the batter's remote, if there is one.
  std::optional<SSensorData> GetBatterAcceleration() const;
  std::optional<SSensorData> GetBatterEuler() const;
  /// The whole acceleration history of that remote, oldest first; empty without one.
  const TArray<SSensorData>& GetBatterAccelerations() const;

  // Scores and awards: GameResults.cpp.
  virtual TArray<FEndMenuPlayerInfo>* FormatRankList(const wchar_t* key,
                                                     TArray<FEndMenuPlayerInfo>* rows);
  virtual FString GetScoreKey();
  void CheckAchievements();
  void RecordAchievement(int id) { Achievements.Record(id); }
  void UpdateAchievementPopups(float seconds) { Achievements.Popups.Update(seconds); }
  void ShowTrainingResults();

  /// The scoring as a `Logic`, or null when it is another mode's.
  template <class Logic>
  Logic* GetLogic() const {
    return dynamic_cast<Logic*>(GameLogic.get());
  }

  /// Set once the level is loaded; from then on both pawns exist.
  bool LevelReady = false;
  FLevelActors Actors;
  FRunningEmitterPool EmitterPool;
  /// The two trade places when a second player bats.
  ABaseballPawn* Batter = nullptr;
  ABaseballPawn* Pitcher = nullptr;
  /// The bodies of the first and the second player, for the results page.
  std::array<FSkeletalMeshInstance*, 2> PlayerMeshes{};

  int StartMode = 0;
  EPlayMode PlayMode = PM_None;
  /// Set by console commands.
  bool MatchMode = false, View3D = false;
  /// Set in a game that a server runs, whose counters are masked.
  bool ServerMatchMode = false;
  FServerReplies Server;

  /// Present while the level is loaded.
  std::unique_ptr<FGameStateMachine> GameStateMachine;
  int StateId = GS_None;
  /// Never null.
  std::unique_ptr<FGameLogic> GameLogic;
  CCamera Camera;
  FBaseballHud Hud{*this};
  FGuidePages Guide;
  std::array<FPlayerInputRecord, 2> KeyStates{FPlayerInputRecord(0), FPlayerInputRecord(1)};

  /// The acceleration of every ball, in metres a second squared.
  FVector3 Gravity;
  int AccuracyTarget = AT_None;
  bool Paused = false;
  /// While either is nonzero, `PauseGame` and `ResumeGame` do nothing.
  std::array<int, 2> PauseBlockers{};
  bool PauseBlocked() const { return PauseBlockers[0] || PauseBlockers[1]; }
  bool Frozen = false;
  /// Keeps a novice from swinging before the prompt of a round.
  bool SwingLocked = false;
  /// Seconds until the next pitch is prepared, while that is due.
  std::optional<float> NextTurnDelay;
  bool FadeEnabled = false;
  bool IntroductionClosed = false;
  /// The length of the last tick with a hit ball in flight.
  float LastTickTime = 0;

  /// Cleared when the opponent is a person, since such a game earns no awards.
  bool TrackingEnabled = true;
  FAchievements Achievements;
  FModeStatistics Statistics;
  /// The power mode's counts of the turn, copied when awards are checked; nothing reads them.
  std::array<int, 11> TurnStatistics{};
  /// Cleared with the statistics, and never counted.
  int SpareCounter = 0;
  /// The windows "jdsl", "jzbk" and "blfq", or null where the GUI files lack one.
  std::array<WWindow*, 3> TurnWindows{};
  /// By player.
  std::array<bool, 2> NewRecords{};
  /// Set when a one-player game has shown its results.
  bool Ended = false;

 private:
  void TickPlay(float seconds);
  void TickNextTurn(float seconds);
  void UpdateBatterFade();
  void SetBatterFaded(bool faded);

  void ChoosePlayerCount();
  void SetUpPlayers(int batterCharacter);
  void ChooseCharacters(int batterCharacter);
  void DressPawns();
  void PossessPawns(int batterPlayer);
  void PlacePawns();
  void RestPawns();
  void IntroduceBatter(const FString& name);
  void ResetRoundStatistics();

  int OnRemoteKey(const FControllerEvent& event);
  void OnGameEvent(const FGameEvent& event);
  void RecentreBatterRemote();
  /// Destroys the two pawns, and has the bat and the balls let go of them.
  void DestroyPawns();
  FVirtualRemote* GetBatterRemote() const;

  /// The loaded level's, which holds the batter's pawn.
  FObjectCache* batterCache_ = nullptr;
  bool pawnsActive_ = false;
  bool startKeyPressed_ = false;
  bool scenePlaying_ = false;
  bool faded_ = false;
  float playTime_ = 0;
  /// Copies of the remote's histories, kept so that a tick need not allocate.
  mutable TArray<SSensorData> accelerations_, angularRates_;
};

/// The running game, or null when it is not this one.
FGameBaseBall* GetBaseballGame();

}  // namespace Corvane
