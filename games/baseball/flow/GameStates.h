#pragma once

#include "common/States.h"

namespace Corvane {

class FGameBaseBall;

/// The ids from `GS_MatchOpening` on are a match's later stages, which have no state: a match
/// stops in its tutorial, so no game gets there.
enum EGameState : int {
  GS_None,
  GS_MainMenu,
  GS_Guide,
  GS_EndGame,
  GS_Ready,
  GS_Ingame,
  GS_MatchTutorial,
  GS_MatchOpening,
  GS_IntroBatter,
  GS_PlayerRunintoCount,
  GS_MatchAfterHit,
  GS_BaseRunning,
};

/// Runs the flow of a game. It starts in the guide, without entering it.
class FGameStateMachine : public TStateMachine<FGameBaseBall> {
 public:
  explicit FGameStateMachine(FGameBaseBall* game);
};

/// A stage of a game.
class FGameState : public TState<FGameBaseBall> {};

/// A stage of a training round.
class FFimbelGameState_Fun : public FGameState {};

/// Waits for the start key.
class FFimbelGameState_MainMenu : public FGameState {
 public:
  void Enter(FGameBaseBall* game) override;
};

/// The guide pages, while the camera circles the field.
class FFimbelGameState_Guide : public FGameState {
 public:
  void Enter(FGameBaseBall* game) override;
  void Update(FGameBaseBall* game, float seconds) override;
  int OnEvent(FGameBaseBall* game, const FEvent& event) override;
  void Exit(FGameBaseBall* game) override;
};

/// Waits a second, and then for the batter's key.
class FFimbelGameState_Ready : public FFimbelGameState_Fun {
 public:
  void Enter(FGameBaseBall* game) override;
  void Update(FGameBaseBall* game, float seconds) override;
  void Exit(FGameBaseBall* game) override;

 private:
  float countdown_ = 0;
};

/// A round, which the scoring, the pawns and the balls play among themselves.
class FFimbelGameState_Ingame : public FFimbelGameState_Fun {
 public:
  void Enter(FGameBaseBall* game) override;
  void Exit(FGameBaseBall* game) override;
};

/// The results page.
class FFimbelGameState_EndGame : public FFimbelGameState_Fun {
 public:
  void Enter(FGameBaseBall* game) override;
  void Exit(FGameBaseBall* game) override;
};

/// Where a match stays until it is restarted.
class FFimbelGameState_MatchTutorial : public FGameState {};

std::span<const TStateRow<FGameBaseBall>> GetGameStates();

/// Whether the game runs on the channel on which one round follows another without results.
bool IsLoopingChannel();

}  // namespace Corvane
