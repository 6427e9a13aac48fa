#include "scoring/Scores.h"

#include <utility>

#include "common/Text.h"

namespace Corvane {
namespace {

constexpr EPlayMode kRecordModes[] = {PM_FunPower, PM_FunAccuracy, PM_FunHit};

std::optional<FScore> ParseScore(EPlayMode mode, const FString& text) {
  return mode == PM_FunPower ? ParseHomeRunScore(text) : FScore{appStrToInt(text)};
}

std::optional<FScore> LoadScore(const FScoreManager& scores, EPlayMode mode, int character) {
  FString text;
  if (!scores.GetScore(character, GetModeRules(mode).ScoreKey, text)) return std::nullopt;
  return ParseScore(mode, text);
}

void Rank(EPlayMode mode, TArray<FEndMenuPlayerInfo>& rows) {
  const auto scoreOf = [mode](const FEndMenuPlayerInfo& row) {
    return ParseScore(mode, row.ScoreText).value_or(FScore{});
  };
  // The exchanges decide the order in which players see equal scores.
  for (int i = 0; i < rows.Num(); ++i) {
    for (int j = i + 1; j < rows.Num(); ++j) {
      if (scoreOf(rows[i]) < scoreOf(rows[j])) std::swap(rows[i], rows[j]);
    }
    rows[i].ResultText = rows[i].ScoreText = FormatScore(mode, scoreOf(rows[i]));
  }
}

}  // namespace

bool HasRecords(EPlayMode mode) {
  return std::ranges::count(kRecordModes, mode) > 0;
}

std::optional<FScore> ParseHomeRunScore(const FString& text) {
  const int separator = text.Find(L"a");
  if (separator <= 0) return std::nullopt;
  return FScore{appStrToInt(text.Left(separator)), appStrToInt(text.Mid(separator + 1))};
}

FString FormatScore(EPlayMode mode, const FScore& score) {
  // Shown from the numbers read, not from the stored text: the module stores plain numbers, and
  // a text from elsewhere with leading zeros or trailing characters shows as the value it counts.
  const bool singular = score.Count < 2;
  if (mode == PM_FunPower) {
    return FString::Printf(L"%d%s %dm", score.Count, LocalText(singular ? L"ge1" : L"ge"),
                           score.Distance);
  }
  return FString::Printf(L"%d %s", score.Count, LocalText(singular ? L"fen1" : L"fen"));
}

FString GetBestScoreLine(FScoreManager& scores, EPlayMode mode, int character, bool clearMissing) {
  if (!HasRecords(mode)) return FormatScore(mode, {});
  const FString key = GetModeRules(mode).ScoreKey;
  FString text;
  if (!scores.GetScore(character, key, text) && clearMissing) scores.Clear(character, key);
  return FormatScore(mode, ParseScore(mode, text).value_or(FScore{}));
}

bool SaveIfRecord(FScoreManager& scores, EPlayMode mode, int character, const FScore& score) {
  // A home-run record without its separator is replaced, rather than blocking every later one.
  if (LoadScore(scores, mode, character) >= score) return false;
  const FString text = mode == PM_FunPower ? FString::Printf(L"%da%d", score.Count, score.Distance)
                                           : NumberText(score.Count);
  scores.SaveScore(character, GetModeRules(mode).ScoreKey, text);
  return true;
}

void RankAndFormat(const FString& key, TArray<FEndMenuPlayerInfo>& rows) {
  for (const EPlayMode mode : kRecordModes) {
    if (SameText(key, GetModeRules(mode).ScoreKey)) Rank(mode, rows);
  }
}

}  // namespace Corvane
