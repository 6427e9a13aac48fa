#pragma once

#include <compare>
#include <optional>

#include "corvane/GameShare.h"
#include "game/Modes.h"

namespace Corvane {

/// A player's result. Records compare by count first.
struct FScore {
  auto operator<=>(const FScore&) const = default;

  /// Home runs in the power mode, and points in the others.
  int Count = 0;
  /// The metres of all home runs together.
  int Distance = 0;
};

/// Whether the mode keeps best scores.
bool HasRecords(EPlayMode mode);

/// Reads a stored text such as "3a520"; nothing when it is not of that form.
std::optional<FScore> ParseHomeRunScore(const FString& text);

/// The score as players see it, with the language's units.
FString FormatScore(EPlayMode mode, const FScore& score);

/// A character's best score as players see it; a zero score when there is none.
FString GetBestScoreLine(FScoreManager& scores, EPlayMode mode, int character, bool clearMissing);

/// Keeps `score` as the character's best when it beats the stored one, and says whether it did.
bool SaveIfRecord(FScoreManager& scores, EPlayMode mode, int character, const FScore& score);

/// Sorts the rank list of that key, best first, and turns its stored texts into what players see.
/// The list of any other key stays as it is.
void RankAndFormat(const FString& key, TArray<FEndMenuPlayerInfo>& rows);

}  // namespace Corvane
