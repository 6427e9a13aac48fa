#pragma once

#include <optional>

#include "common/Masked.h"
#include "scoring/Scores.h"

namespace Corvane {

class ABaseBall;
class FAchievements;
class FGameBaseBall;

/// The scoring of a play mode. This base scores nothing.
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
  virtual void StartSecondPlayer() { TurnMarker = kSecondTurn; }
  virtual void Tick(float /*seconds*/) {}

  /// Has the pitcher throw after `delay` seconds, or ends the round.
  virtual void NextPitch(float /*delay*/) {}
  virtual void OnBatContact() {}
  /// The verdict of a pitch, in the mode's own unit; 0 for a miss or a foul. `ball` may be null.
  virtual void OnBallResult(float /*value*/, ABaseBall* /*ball*/) {}

  virtual void CheckAchievements(FAchievements&) {}
  /// The result of player 0 or 1.
  virtual FScore GetScore(int /*player*/) const { return {}; }
  /// What a game for one reports to the account.
  virtual std::optional<float> GetGameResult() const { return std::nullopt; }
  /// The sideways speed that straight pitches get on top of their own.
  virtual float GetPitchXOffset() const { return 0; }

  /// Null when the level lacks that ball, and between rounds.
  virtual ABaseBall* GetCurrentBall() const;
  ABaseBall* GetPreviousBall() const;

  int PlayerCount = 0;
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
  void NextPitch(float delay) final;

 protected:
  static constexpr float kNormalSpeed = 2200;

  /// Whether a verdict is anything but 0.
  static bool Counts(float value);
  /// From -50 to 49 units a second.
  static int RandomJitter();

  /// `NextPitch`, once it is known that a round is being played.
  virtual void PreparePitch(float delay) = 0;
  void ParkOtherBalls() const;
  void EndRound();
  void UpdateAwards();
};

}  // namespace Corvane
