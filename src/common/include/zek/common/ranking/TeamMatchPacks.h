#pragma once

#include <vector>

#include "zek/common/ranking/MatchDetails.h"
#include "zek/common/ranking/RankingLines.h"

// Sub-packets for `CCmdMatchPackRequest` and `CCmdMatchPackReply`: team matches and their lottery.

/// Names a team.
struct ZEKCOMMON_API TeamIdData {
  ZEK_COMMAND_RECORD(TeamIdData)

  std::int32_t Value = -1;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};

/// The state of a team in a match.
struct ZEKCOMMON_API TeamMatchData {
  ZEK_COMMAND_RECORD(TeamMatchData)

  std::int32_t Value1 = -1;
  zek::WideString Text1;
  std::int32_t Value2 = 0, Value3 = 0, Value4 = 0, Value5 = -1;
  zek::WideString Text2;
  std::int32_t Value6 = 0, Value7 = -1, Value8 = 0, Value9 = 0;
  zek::WideString Text3;
  ZEK_FIELDS(Value1, Text1, Value2, Value3, Value4, Value5, Text2, Value6, Value7, Value8, Value9,
             Text3)
};

/// A line of the ranking of teams.
struct ZEKCOMMON_API TeamMatchRankData {
  ZEK_COMMAND_RECORD(TeamMatchRankData)

  std::int32_t Value1 = 0;
  zek::WideString Text1;
  std::int32_t Value2 = 0, Value3 = 0;
  zek::WideString Text2, Text3, Text4;
  ZEK_FIELDS(Value1, Text1, Value2, Value3, Text2, Text3, Text4)
};

/// The result of a match between teams.
struct ZEKCOMMON_API TeamMatchResultData {
  ZEK_COMMAND_RECORD(TeamMatchResultData)

  std::int32_t Value1 = 0;
  zek::WideString Text1;
  std::int32_t Value2 = 0;
  zek::WideString Text2;
  std::int32_t Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0;
  ZEK_FIELDS(Value1, Text1, Value2, Text2, Value3, Value4, Value5, Value6)
};

/// One entry of the schedule.
struct ZEKCOMMON_API TeamMatchScheduleData {
  ZEK_COMMAND_RECORD(TeamMatchScheduleData)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text)
};

/// Asks to join the team match.
struct ZEKCOMMON_API MatchPackType_Login_Request {
  ZEK_COMMAND_RECORD(MatchPackType_Login_Request)
};

/// Answers the request to join the team match.
struct ZEKCOMMON_API MatchPackType_Login_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_Login_Reply)

  AccountMatchData MatchData;
  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(MatchData, Value, Text)
};

/// Asks to leave the team match.
struct ZEKCOMMON_API MatchPackType_Logout_Request {
  ZEK_COMMAND_RECORD(MatchPackType_Logout_Request)
};

/// Answers the request to leave the team match.
struct ZEKCOMMON_API MatchPackType_Logout_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_Logout_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to choose a team.
struct ZEKCOMMON_API MatchPackType_SelectTeam_Request {
  ZEK_COMMAND_RECORD(MatchPackType_SelectTeam_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to choose a team.
struct ZEKCOMMON_API MatchPackType_SelectTeam_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_SelectTeam_Reply)

  AccountMatchData MatchData;
  zek::WideString Text;
  ZEK_FIELDS(MatchData, Text)
};

/// Asks for the state of the match.
struct ZEKCOMMON_API MatchPackType_QueryMatchState_Request {
  ZEK_COMMAND_RECORD(MatchPackType_QueryMatchState_Request)
};

/// Gives the state of the match.
struct ZEKCOMMON_API MatchPackType_QueryMatchState_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryMatchState_Reply)

  MatchData Match;
  zek::WideString Text;
  ZEK_FIELDS(Match, Text)
};

/// Gives the schedule.
struct ZEKCOMMON_API MatchPackType_QuerySchedule_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QuerySchedule_Reply)
  MatchPackType_QuerySchedule_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_QuerySchedule_Reply)

  std::vector<TeamMatchScheduleData> Schedule;
  zek::WideString Text;
  ZEK_FIELDS(wire::list(Schedule, wire::kOptionalAndAppends), Text)
};

/// Gives the states of two teams.
struct ZEKCOMMON_API MatchPackType_QueryTeamState_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryTeamState_Reply)

  TeamMatchData Team1, Team2;
  zek::WideString Text;
  ZEK_FIELDS(Team1, Team2, Text)
};

/// Reports a change in the teams' states.
struct ZEKCOMMON_API MatchPackType_UpdateTeamState_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_UpdateTeamState_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text1;
  std::int32_t Value3 = 0;
  zek::WideString Text2;
  std::int32_t Value4 = 0;
  zek::WideString Text3;
  ZEK_FIELDS(Value1, Value2, Text1, Value3, Text2, Value4, Text3)
};

/// Asks to start a game.
struct ZEKCOMMON_API MatchPackType_StartGame_Request {
  ZEK_COMMAND_RECORD(MatchPackType_StartGame_Request)

  std::int32_t Value = 0;
  bool Flag = false;
  ZEK_FIELDS(Value, Flag)
};

/// Answers the request to start a game.
struct ZEKCOMMON_API MatchPackType_StartGame_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_StartGame_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to end a game.
struct ZEKCOMMON_API MatchPackType_EndGame_Request {
  ZEK_COMMAND_RECORD(MatchPackType_EndGame_Request)

  std::int32_t Value1 = 0;
  float Real = 0;
  std::int32_t Value2 = 0;
  ZEK_FIELDS(Value1, Real, Value2)
};

/// Answers the request to end a game.
struct ZEKCOMMON_API MatchPackType_EndGame_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_EndGame_Reply)

  std::int32_t Value = 0;
  bool Flag1 = false, Flag2 = false, Flag3 = false;
  zek::WideString Text;
  ZEK_FIELDS(Value, Flag1, Flag2, Flag3, Text)
};

/// Asks for the ranking of teams.
struct ZEKCOMMON_API MatchPackType_QueryTeamRank_Request {
  ZEK_COMMAND_RECORD(MatchPackType_QueryTeamRank_Request)
};

/// Gives the ranking of teams.
struct ZEKCOMMON_API MatchPackType_QueryTeamRank_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryTeamRank_Reply)
  MatchPackType_QueryTeamRank_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_QueryTeamRank_Reply)

  std::vector<TeamMatchRankData> Lines;
  zek::WideString Text;
  ZEK_FIELDS(wire::list(Lines, wire::kEmptiedBeforeCount), Text)
};

/// Asks for the rankings within the teams.
struct ZEKCOMMON_API MatchPackType_QueryPersonTeamRank_Request {
  ZEK_COMMAND_RECORD(MatchPackType_QueryPersonTeamRank_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives the rankings within the teams.
struct ZEKCOMMON_API MatchPackType_QueryPersonTeamRank_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryPersonTeamRank_Reply)
  MatchPackType_QueryPersonTeamRank_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_QueryPersonTeamRank_Reply)

  std::vector<AccountMatchRankData> Lines1, Lines2;
  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(wire::list(Lines1, wire::kOptionalAndAppends),
             wire::list(Lines2, wire::kOptionalAndAppends), Value, Text)
};

/// Gives the rankings by total score.
struct ZEKCOMMON_API MatchPackType_QueryTotalScoreRank_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryTotalScoreRank_Reply)
  MatchPackType_QueryTotalScoreRank_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_QueryTotalScoreRank_Reply)

  std::vector<MatchTotalScoreRank> Lines1, Lines2;
  zek::WideString Text;
  ZEK_FIELDS(wire::list(Lines1, wire::kOptionalAndAppends),
             wire::list(Lines2, wire::kOptionalAndAppends), Text)
};

/// Gives the ranking at the end of play.
struct ZEKCOMMON_API MatchPackType_QueryGameStopRank_Reply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryGameStopRank_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Value3, Text)
};

/// Asks for what a player has cleared.
struct ZEKCOMMON_API MatchPackType_QueryPersonClearedInfo_Request {
  ZEK_COMMAND_RECORD(MatchPackType_QueryPersonClearedInfo_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks for a player's awards.
struct ZEKCOMMON_API MatchPackType_QueryAwardsRequest {
  ZEK_COMMAND_RECORD(MatchPackType_QueryAwardsRequest)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives a player's awards.
struct ZEKCOMMON_API MatchPackType_QueryAwardsReply {
  ZEK_COMMAND_RECORD(MatchPackType_QueryAwardsReply)
  MatchPackType_QueryAwardsReply() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_QueryAwardsReply)

  std::int32_t Value = 0;
  std::vector<MatchQueryAwards> Awards;
  ZEK_FIELDS(wire::list(Awards, wire::kOptionalAndAppends), Value)
};

/// The lottery's base numbers.
struct ZEKCOMMON_API MatchPackType_LotteryBaseNum {
  ZEK_COMMAND_RECORD(MatchPackType_LotteryBaseNum)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  zek::WideString Text;
  std::int32_t Value5 = 0;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Text, Value5)
};

/// All the lottery's numbers. Peers send a count before each array, which nobody heeds.
struct ZEKCOMMON_API MatchPackType_LotteryAllNum {
  ZEK_COMMAND_RECORD(MatchPackType_LotteryAllNum)

  zek::WideString Text;
  std::int32_t Table1[5][5] = {}, Table2[5][5] = {}, Value1 = 0, Values1[5] = {};
  zek::WideString Texts1[5], Texts2[5];
  std::int32_t Values2[5] = {}, Values3[5] = {}, Value2 = 0;
  ZEK_FIELDS(wire::constant(25), Table1, wire::constant(25), Table2, wire::constant(5), Values1,
             wire::constant(5), Texts1, wire::constant(5), Texts2, wire::constant(5), Values2,
             wire::constant(5), Values3, Text, Value1, Value2)
};

/// Resets the lottery.
struct ZEKCOMMON_API MatchPackType_LotteryReset {
  ZEK_COMMAND_RECORD(MatchPackType_LotteryReset)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text)
};

/// Reveals the lottery's result. Peers send the lists first.
struct ZEKCOMMON_API MatchPackType_LotteryRevealer {
  ZEK_COMMAND_RECORD(MatchPackType_LotteryRevealer)
  MatchPackType_LotteryRevealer() = default;
  ZEK_KEEPS_ITSELF(MatchPackType_LotteryRevealer)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  std::vector<std::int32_t> Values1, Values2, Values3;
  std::vector<zek::WideString> Texts;
  ZEK_FIELDS(wire::list(Values1, wire::kOptionalAndAppends),
             wire::list(Texts, wire::kOptionalAndAppends),
             wire::list(Values3, wire::kOptionalAndAppends),
             wire::list(Values2, wire::kOptionalAndAppends), Value1, Value2, Value3, Value4)
};

/// Whether the lottery's result may be revealed.
struct ZEKCOMMON_API MatchPackType_IsCanRevealer {
  ZEK_COMMAND_RECORD(MatchPackType_IsCanRevealer)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};
