#pragma once

#include <optional>

#include "corvane/Math.h"
#include "corvane/Object.h"
#include "game/PlayerInputRecord.h"

namespace Corvane {

class ABaseballPawn;

/// What decides a pawn's actions.
class OControllerPawn : public OObject {
 public:
  CORVANE_CLASS(OControllerPawn)

  virtual void Tick(float /*seconds*/) {}

  /// Replaces the pawn's controller with this one, which must come from `new`: the pawn owns it
  /// until `UnPossess`. Gives 0 for a null pawn.
  virtual int Possess(ABaseballPawn* pawn);
  /// Gives 0 when it has no pawn.
  virtual int UnPossess();

  ABaseballPawn* Pawn = nullptr;

 protected:
  virtual void OnPossess() {}
  virtual void OnUnPossess() {}
};

/// A controller that hears of the course of play.
class OAIController : public OControllerPawn {
 public:
  CORVANE_CLASS(OAIController)

  /// Called on the computer's batter.
  virtual void OnPitchEnded() {}
  /// Whether to do something unusual this time.
  virtual bool RollChance() { return false; }
};

/// The computer's pitcher, which throws when it is asked to.
class OPitcherAIController : public OAIController {
 public:
  CORVANE_CLASS(OPitcherAIController)

  void Tick(float seconds) override;
  bool RollChance() override;

  /// Throws once more than `delay` seconds have passed, unless the round ends first.
  void RequestPitch(float delay) { pitchDelay_ = delay; }

 private:
  std::optional<float> pitchDelay_;
};

/// A person's controller, which keeps track of the remote's keys and tilt.
class OPlayerController : public OAIController {
 public:
  CORVANE_CLASS(OPlayerController)

  void Tick(float seconds) override;

  /// The direction in which the batter's remote is tilted; zero without a sample.
  FRotator UpdateAimFromTilt();

  /// Present while it has a pawn.
  std::optional<FPlayerInputRecord> Input;

 private:
  void OnPossess() override;
  void OnUnPossess() override { Input.reset(); }

  FRotator lastAim_;
};

}  // namespace Corvane
