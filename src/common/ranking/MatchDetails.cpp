#include "zek/common/ranking/MatchDetails.h"

bool MatchTotalScoreRank::operator==(const AccountMatchData& account) {
  return Text1 == account.Text1;
}

bool MatchAwardsCodeInfo::operator==(const MatchAwardsCodeInfo& other) {
  return Text1 == other.Text1 && Text2 == other.Text2 && Value == other.Value;
}
