#pragma once

#include "common/States.h"

namespace Corvane {

class FGameBaseBall;

/// The ids from `GS_MatchOpening` on are a match's later stages. A match stops in its tutorial,
/// so no game gets there.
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

/// A stage of a match that moves on by itself after a while.
class FMatchStage : public FGameState {
 public:
  void Enter(FGameBaseBall* /*game*/) override { elapsed_ = 0; }
  void Update(FGameBaseBall* game, float seconds) override;

 protected:
  /// Seconds before the stage moves on.
  virtual float Length() const = 0;
  virtual void MoveOn(FGameBaseBall* game) = 0;

  float elapsed_ = 0;
};

/// The teams come out, while the camera moves along the field.
class FFimbelGameState_MatchOpening : public FMatchStage {
 public:
  void Enter(FGameBaseBall* game) override;
  void Update(FGameBaseBall* game, float seconds) override;
  void Exit(FGameBaseBall* game) override;

 private:
  float Length() const override { return 7; }
  void MoveOn(FGameBaseBall* game) override;
};

/// The players run onto the field.
class FFimbelGameState_PlayerRunintoCount : public FMatchStage {
 public:
  void Enter(FGameBaseBall* game) override;
  void Exit(FGameBaseBall* game) override;

 private:
  float Length() const override { return 9; }
  void MoveOn(FGameBaseBall* game) override;
};

/// Shows the next batter before the pitches start.
class FFimbelGameState_IntroBatter : public FMatchStage {
 public:
  void Enter(FGameBaseBall* game) override;

 private:
  float Length() const override { return 2; }
  void MoveOn(FGameBaseBall* game) override;
};

/// The view of the bases while the runners run.
class FFimbelGameState_BaseRunning : public FMatchStage {
 public:
  void Enter(FGameBaseBall* game) override;
  void Exit(FGameBaseBall* game) override;

 private:
  float Length() const override { return 2; }
  void MoveOn(FGameBaseBall* game) override;

  bool waited_ = false;
};

/// Follows a match's hit ball with the camera, and notes where on the field it goes.
class FFimbelGameState_MatchAfterHit : public FGameState {
 public:
  void Enter(FGameBaseBall* game) override;
  void Update(FGameBaseBall* game, float seconds) override;
  void Exit(FGameBaseBall* game) override;

 private:
  float savedFov_ = 0;
  /// Set while the camera that followed the hit still does, until the ball is far or low.
  bool tracePending_ = false;
};

std::span<const TStateRow<FGameBaseBall>> GetGameStates();

/// Ends a pause that the player made in a game in 3D, which a stage of play does as it ends.
void ReleasePause(FGameBaseBall& game);

/// Whether the game runs on the channel on which one round follows another without results.
bool IsLoopingChannel();

}  // namespace Corvane
