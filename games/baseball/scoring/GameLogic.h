#pragma once

#include <optional>

#include "common/Masked.h"
#include "scoring/Scores.h"

namespace Corvane {

class ABaseBall;
class FAchievements;
class FGameBaseBall;

/// The scoring of a play mode. This base scores nothing. Its virtual operations are those that a
/// host may know of, in their order; what only some modes do is in `scoring/ModeOperations.h`.
class FGameLogic {
 public:
  /// The balls that a level has, and that pitches take in turn.
  static constexpr int kBallCount = 10;
  /// The `TurnMarker` once sides have changed.
  static constexpr int kSecondTurn = 2;

  explicit FGameLogic(FGameBaseBall& game);
  virtual ~FGameLogic() = default;

  /// Starts over with the first player's round.
  virtual void Reset() {}
  /// Nothing calls it, and it does nothing.
  virtual void SpareHook(int /*unused*/) {}
  /// Has the pitcher throw after `delay` seconds, or ends the round.
  virtual void NextPitch(float /*delay*/) {}
  /// The verdict of a pitch, in the mode's own unit; 0 for a miss or a foul. `ball` may be null.
  virtual void OnBallResult(float /*value*/, ABaseBall* /*ball*/) {}
  /// The power mode's counts of the round so far; the other modes have none.
  virtual int GetHomeRunCount() const { return 0; }
  virtual int GetHitCount() const { return 0; }
  virtual int GetBeyondTargetCount() const { return 0; }
  virtual int GetMissCount() const { return 0; }
  virtual int GetHomeRunStreak() const { return 0; }
  virtual int GetLastPitch() const { return 0; }

  /// Null when the level lacks that ball, and between rounds but in a match.
  ABaseBall* GetCurrentBall() const;
  ABaseBall* GetPreviousBall() const;

  int PlayerCount = 0;
  /// Not used.
  int Spare = 0;
  /// Counts from 1 within a round; 0 before its first pitch.
  Masked PitchNumber;
  /// The number of players who have batted.
  int Round = 0;
  int TurnMarker = 0;
  /// Of the next pitch, in units a second.
  float PitchSpeed = 0;

 protected:
  FGameBaseBall& game_;
};

/// The base of the modes in which people bat against the computer's pitcher.
class FGameLogicFun : public FGameLogic {
 public:
  using FGameLogic::FGameLogic;

  void Reset() override;
  /// Nothing calls it, and it does nothing.
  virtual void SpareFunHook() {}

 protected:
  static constexpr float kNormalSpeed = 2200;

  /// Whether a verdict is anything but 0.
  static bool Counts(float value);
  /// From -50 to 49 units a second.
  static int RandomJitter();

  /// Whether a round is being played, outside which `NextPitch` does nothing.
  bool IsPlaying() const;
  void ParkOtherBalls() const;
  void EndRound();
  void UpdateAwards();
};

}  // namespace Corvane
