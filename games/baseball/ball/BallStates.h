#pragma once

#include "ball/BaseBall.h"

namespace Corvane {

class FGameBaseBall;

/// A phase of a ball's life.
class FBaseballState : public TState<ABaseBall> {};

/// Out of play.
class FBallState_None : public FBaseballState {};

/// In the pitcher's hand, which moves it.
class FBallState_InHand : public FBaseballState {};

/// The pitch: from the pitcher's hand until the bat meets the ball or the ball passes the plate.
class FBallState_FlyBS : public FBaseballState {
 public:
  void Enter(ABaseBall* ball) override;
  void Update(ABaseBall* ball, float seconds) override;
  void Exit(ABaseBall* ball) override;

 private:
  /// Freezes the game under the prompt to swing, for a player who gets that help.
  void PromptBeginner(FGameBaseBall& game, const ABaseBall& ball);
  bool MeetsBat(FGameBaseBall& game, ABaseBall& ball);

  /// Replays the last tick of the swing and of the flight in ten steps. When bat and ball meet in
  /// one of them, it moves the ball there and gives the batter that frame as its contact frame.
  bool FindContactFrame(ABaseBall* ball);

  bool swingPromptDone_ = false;
  /// These two outlast the pitch, so a pitch without a swing shows no new timing hint.
  bool timingHintDone_ = false;
  /// How far the ball was past the bat's tip where the two were nearest.
  float nearestTipOffset_ = 0;
};

/// The hit: from the bat until the verdict.
class FBallState_FlyAS : public FBaseballState {
 public:
  void Enter(ABaseBall* ball) override;
  void Update(ABaseBall* ball, float seconds) override;
  void Exit(ABaseBall* ball) override;

  /// Set from the moment that a ball runs into a bat which is not swung, until it is launched.
  bool CollisionContact = false;

 private:
  void UpdateDistanceFlight(FGameBaseBall& game, ABaseBall& ball);
  /// Gives false when it has ended the flight.
  bool UpdateAccuracyFlight(FGameBaseBall& game, ABaseBall& ball);

  float flightTime_ = 0;
  bool crowdDisappointed_ = false;
  bool landed_ = false;
  /// Whether a match's flow has taken over this flight.
  bool afterHitStarted_ = false;
};

/// A ball that has hit the grandstand, which leaves play a second later. It has no id, and is
/// entered through the ball's machine.
class FBallState_HitGrandStand : public FBaseballState {
 public:
  void Enter(ABaseBall* ball) override;
  void Update(ABaseBall* ball, float seconds) override;

 private:
  float timer_ = 0;
};

}  // namespace Corvane
