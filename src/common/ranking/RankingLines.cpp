#include "zek/common/ranking/RankingLines.h"

#include <tuple>
#include <utility>

#include "account/StoredText.h"

namespace {

template <class Line>
void exchange(Line& a, Line& b) {
  std::swap(a, b);
  std::swap(a.rank, b.rank);
}

template <class Line>
bool isEarlier(const Line& a, const Line& b) {
  return stored::timeOf(a.timeText) < stored::timeOf(b.timeText);
}

}  // namespace

bool AccountSortInfo::operator>(const AccountSortInfo& other) const {
  const auto keys = std::tie(sortKey1, sortKey2, sortKey3);
  const auto otherKeys = std::tie(other.sortKey1, other.sortKey2, other.sortKey3);
  return keys != otherKeys ? keys > otherKeys : isEarlier(*this, other);
}

bool GameKinectSortInfo::operator>(const GameKinectSortInfo& other) const {
  return sortKey != other.sortKey ? sortKey > other.sortKey : isEarlier(*this, other);
}

bool GameMatchSortInfo::operator>(const GameMatchSortInfo& other) const {
  return sortKey != other.sortKey ? sortKey < other.sortKey : isEarlier(*this, other);
}

bool GameMatchSortInfo::operator<(const GameMatchSortInfo& other) const {
  return other > *this;
}

void AccountSortInfo::Exchange(AccountSortInfo& a, AccountSortInfo& b) {
  exchange(a, b);
}

void GameKinectSortInfo::Exchange(GameKinectSortInfo& a, GameKinectSortInfo& b) {
  exchange(a, b);
}

void GameMatchSortInfo::Exchange(GameMatchSortInfo& a, GameMatchSortInfo& b) {
  exchange(a, b);
}

void GameRushSortInfo::Exchange(GameRushSortInfo& a, GameRushSortInfo& b) {
  exchange(a, b);
}

void GameCalorieSortInfo::Exchange(GameCalorieSortInfo& a, GameCalorieSortInfo& b) {
  exchange(a, b);
}

void GameMusicSortInfo::Exchange(GameMusicSortInfo& a, GameMusicSortInfo& b) {
  exchange(a, b);
}

void GameBrainSortInfo::Exchange(GameBrainSortInfo& a, GameBrainSortInfo& b) {
  exchange(a, b);
}

bool AccountMatchRankData::operator==(const AccountMatchRankData& other) {
  return key == other.key;
}

void AccountMatchRankData::ReadData(const AccountMatchData& data) {
  key = data.Text1;
  text1 = data.Text2;
  value = data.Integer3;
  text2 = data.Text3;
}
