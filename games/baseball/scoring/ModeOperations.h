#pragma once

#include <optional>

#include "scoring/GameLogic.h"

namespace Corvane::Logic {

// What only some modes do. Each finds the mode of the logic and calls that mode's own operation;
// for a mode without one it does nothing, or gives nothing.

/// Marks the second player's turn, which starts the novice task afresh.
void StartSecondPlayer(FGameLogic& logic);
void Tick(FGameLogic& logic, float seconds);
/// The bat has met the ball of the current pitch.
void OnBatContact(FGameLogic& logic);
void CheckAchievements(FGameLogic& logic, FAchievements& achievements);
/// The result of player 0 or 1.
FScore GetScore(const FGameLogic& logic, int player);
/// What a game for one reports to the account.
std::optional<float> GetGameResult(const FGameLogic& logic);
/// The sideways speed that straight pitches get on top of their own.
float GetPitchXOffset(const FGameLogic& logic);

}  // namespace Corvane::Logic
