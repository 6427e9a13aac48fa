#pragma once

#include <optional>

#include "corvane/Camera.h"
#include "corvane/Event.h"
#include "corvane/GameShare.h"
#include "corvane/Root.h"

namespace Corvane {

/// How a game is to be played.
struct StartGameInfo {
  /// The first player's character.
  int CharacterIndex = 0;
  int PlayerCount = 1;
  int SinglePlayer = 1;
  /// Set for a beginner, whom the game may help.
  int ShowHint = 0;
};

/// Takes console commands.
class CORVANE_API FExec : public FInterface {
 public:
  /// Gives non-zero when the command was taken.
  virtual int Exec(wchar_t* /*command*/, FString& /*output*/) { return 0; }
};

/// A game as the engine drives it, on the game thread: `OnLevelLoaded`, `OnLevelActivated`,
/// `OnStart`, events and ticks, `OnLevelDeactivating`, `OnLevelUnloading`. Its module's
/// `DestroyGame` then calls `OnShutdown`. The level and the windows outlive the game.
class CORVANE_API FGameBase : public FExec {
 public:
  using FExec::Exec;

  virtual void OnLevelLoaded(FLevel*) {}
  virtual void OnLevelActivated(FLevel*) {}
  virtual void OnLevelDeactivating(FLevel*) {}
  virtual void OnLevelUnloading(FLevel*) {}
  virtual void Tick(float /*seconds*/) {}
  virtual void OnStart(wchar_t* /*startString*/) {}
  virtual void OnShutdown() {}
  virtual int Exec(wchar_t* /*command*/) { return 0; }
  /// Gives non-zero when the event was handled.
  virtual int OnEvent(const FEvent&) { return 0; }
  virtual void ExitGame(int /*code*/) {}
  virtual void OnPackageCreated() {}
};

/// The base of a game module's game, which its module makes and deletes in two plain functions:
/// `int CreateGame(FMiniGameCommon** game, const wchar_t* startString)` and `int DestroyGame()`.
class CORVANE_API FMiniGameCommon : public FGameBase {
 public:
  explicit FMiniGameCommon(const wchar_t* startString);
  FMiniGameCommon(const FMiniGameCommon&) = delete;
  FMiniGameCommon& operator=(const FMiniGameCommon&) = delete;
  /// The root forgets the game.
  ~FMiniGameCommon() override;

  /// Takes the first player's character into `StartInfo`.
  void OnStart(wchar_t* startString) override;
  void ExitGame(int code) override { ExitCode = code; }
  virtual void OnBackToMainMenu() {}
  /// Keeps `info` as `StartInfo`.
  virtual void OnStartGame(const StartGameInfo* info);
  /// A host calls these two for the choices of a results page.
  virtual void OnRestartGame() {}
  virtual void ContinueGame() {}

  /// The start string.
  const FString& GetGameMode() const { return gameMode_; }
  /// Marks the game as one that starts others.
  void SetLobby(int lobby) { IsLobby = lobby; }
  /// Asks the host for a lobby of that kind.
  void GotoLobby(int kind) { RequestedLobby = kind; }

  FCommonUIManager* GetCommonUIManager() const { return &appGetGameShare()->CommonUI; }
  FPawnManager* GetPawnManager() const { return &appGetGameShare()->Pawns; }
  FAccountManager* GetAccountManager() const { return &appGetGameShare()->Accounts; }
  FGameNetInterface* GetNetInterface() const { return &appGetGameShare()->Net; }
  FScoreManager* GetScoreManager() const { return &appGetGameShare()->Scores; }

  StartGameInfo StartInfo;
  int GameStartMode = 0;
  /// Made by a game that wants one.
  std::unique_ptr<OCameraController> CameraController;
  ICameraCtrlCallBack* CameraCallBack = nullptr;

  /// What the game has told the host.
  int IsLobby = 0;
  std::optional<int> RequestedLobby;
  std::optional<int> ExitCode;

 private:
  FString gameMode_;
};

}  // namespace Corvane
