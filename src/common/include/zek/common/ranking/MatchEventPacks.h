#pragma once

#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/ranking/MatchDetails.h"
#include "zek/common/ranking/RankingLines.h"

// Sub-packets for `CCmdMatchPackRequest` and `CCmdMatchPackReply`: stamps, bets, gifts and the
// final.

/// Asks to exchange stamps.
struct ZEKCOMMON_API MatchPack_ExchangeStampRequest {
  ZEK_RECORD(MatchPack_ExchangeStampRequest)

  std::int32_t Value1 = 0, Value2 = -1, Value3 = 0;
  AccountMatchData MatchData;
  std::int32_t Value4 = 0;
  ZEK_FIELDS(Value1, Value3, Value2, Value4, MatchData)
};

/// Answers the request to exchange stamps.
struct ZEKCOMMON_API MatchPack_ExchangeStampReply {
  ZEK_DATA_FIRST_RECORD(MatchPack_ExchangeStampReply, virtual)

  zek::WideString Text;
  std::int32_t Value1 = -1, Value2 = 0, Value3 = 0, Value4 = 0;
  AccountMatchData MatchData;
  ZEK_FIELDS(Text, Value1, Value2, Value3, Value4, MatchData)
};

/// Asks to trade stamps for goods.
struct ZEKCOMMON_API MatchPack_StampChangeGoodsRequest {
  ZEK_COMMAND_RECORD(MatchPack_StampChangeGoodsRequest)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to trade stamps for goods.
struct ZEKCOMMON_API MatchPack_StampChangeGoodsReply {
  ZEK_COMMAND_RECORD(MatchPack_StampChangeGoodsReply)

  MatchShopAwardsInfo ShopAwards;
  MatchAwardsCodeInfo AwardsCode;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  zek::WideString Text;
  ZEK_FIELDS(ShopAwards, AwardsCode, Value1, Value2, Value3, Text)
};

/// Reports that the goods have run out.
struct ZEKCOMMON_API MatchPack_NotEnoughStockReply {
  ZEK_COMMAND_RECORD(MatchPack_NotEnoughStockReply, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  ZEK_FIELDS(Value1, Value2, Value3)
};

/// Asks to bet on a player.
struct ZEKCOMMON_API MatchPack_GiveBet_Request {
  ZEK_COMMAND_RECORD(MatchPack_GiveBet_Request)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Text, Value)
};

/// Answers the request to bet on a player.
struct ZEKCOMMON_API MatchPack_GiveBet_Reply {
  ZEK_COMMAND_RECORD(MatchPack_GiveBet_Reply)

  std::int32_t Value = 0;
  zek::WideString Text1;
  AccountMatchData3 MatchData3;
  zek::WideString Text2;
  ZEK_FIELDS(Text2, MatchData3, Value, Text1)
};

/// Asks to praise a player.
struct ZEKCOMMON_API MatchPack_GivePraise_Request {
  ZEK_COMMAND_RECORD(MatchPack_GivePraise_Request)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Answers the request to praise a player.
struct ZEKCOMMON_API MatchPack_GivePraise_Reply {
  ZEK_COMMAND_RECORD(MatchPack_GivePraise_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text)
};

/// Asks to take a gift.
struct ZEKCOMMON_API MatchPack_TakeGift_Request {
  ZEK_COMMAND_RECORD(MatchPack_TakeGift_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to take a gift.
struct ZEKCOMMON_API MatchPack_TakeGift_Reply {
  ZEK_COMMAND_RECORD(MatchPack_TakeGift_Reply)

  std::int32_t Value = 0;
  AccountData Account;
  AccountMatchData3 MatchData3;
  zek::WideString Text;
  ZEK_FIELDS(Value, MatchData3, Account, Text)
};

/// Asks for the list of players.
struct ZEKCOMMON_API MatchPack_PlayerList_Request {
  ZEK_COMMAND_RECORD(MatchPack_PlayerList_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Gives the list of players.
struct ZEKCOMMON_API MatchPack_PlayerList_Reply {
  ZEK_COMMAND_RECORD(MatchPack_PlayerList_Reply)
  MatchPack_PlayerList_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPack_PlayerList_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  zek::WideString Text;
  std::vector<GameMatchSortInfo> Lines;
  GameMatchSortInfo Line;
  ZEK_FIELDS(Value1, Value2, Value3, Text, Value4, Value5, Line,
             wire::list(Lines, wire::kCountMayBeMissing))
};

/// Asks to choose a brain game.
struct ZEKCOMMON_API MatchPack_SelectBrainGame_Request {
  ZEK_COMMAND_RECORD(MatchPack_SelectBrainGame_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Answers the request to choose a brain game.
struct ZEKCOMMON_API MatchPack_SelectBrainGame_Reply {
  ZEK_COMMAND_RECORD(MatchPack_SelectBrainGame_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5, Text1, Text2)
};

/// Asks to start a brain game.
struct ZEKCOMMON_API MatchPack_StartBrainGame_Request {
  ZEK_COMMAND_RECORD(MatchPack_StartBrainGame_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to start a brain game.
struct ZEKCOMMON_API MatchPack_StartBrainGame_Reply {
  ZEK_COMMAND_RECORD(MatchPack_StartBrainGame_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text)
};

/// Asks to try a game again.
struct ZEKCOMMON_API MatchPack_TryAgainGame_Request {
  ZEK_COMMAND_RECORD(MatchPack_TryAgainGame_Request)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to try a game again.
struct ZEKCOMMON_API MatchPack_TryAgainGame_Reply {
  ZEK_COMMAND_RECORD(MatchPack_TryAgainGame_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Account, Text)
};

/// Asks for a team's awards.
struct ZEKCOMMON_API MatchPack_TeamAwards_Request {
  ZEK_COMMAND_RECORD(MatchPack_TeamAwards_Request)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};

/// Gives a team's awards.
struct ZEKCOMMON_API MatchPack_TeamAwards_Reply {
  ZEK_COMMAND_RECORD(MatchPack_TeamAwards_Reply)
  MatchPack_TeamAwards_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPack_TeamAwards_Reply)

  std::vector<zek::WideString> Texts1, Texts2, Texts3;
  std::vector<std::int32_t> Values;
  ZEK_FIELDS(wire::list(Texts1, wire::kOptionalAndAppends),
             wire::list(Texts2, wire::kOptionalAndAppends),
             wire::list(Texts3, wire::kOptionalAndAppends),
             wire::list(Values, wire::kOptionalAndAppends))
};

/// Asks to finish the schedule. The list may be missing, but bytes that end before the number fail
/// to read, where a peer would take them for a request.
struct ZEKCOMMON_API MatchPack_FinishSchedule_Request {
  ZEK_COMMAND_RECORD(MatchPack_FinishSchedule_Request)
  MatchPack_FinishSchedule_Request() = default;
  ZEK_KEEPS_ITSELF(MatchPack_FinishSchedule_Request)

  std::int32_t Value = 0;
  std::vector<zek::WideString> Texts;
  // The list is emptied before the number is read, so that a request without it keeps no old texts.
  ZEK_FIELDS(wire::custom([this](auto& transfer) {
               if constexpr (std::remove_reference_t<decltype(transfer)>::kReads) Texts.clear();
               return true;
             }),
             Value, wire::list(Texts, wire::kCountMayBeMissing))
};

/// Answers the request to finish the schedule.
struct ZEKCOMMON_API MatchPack_FinishSchedule_Reply {
  ZEK_COMMAND_RECORD(MatchPack_FinishSchedule_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Asks to reset the lottery.
struct ZEKCOMMON_API MatchPack_LotteryReset_Request {
  ZEK_COMMAND_RECORD(MatchPack_LotteryReset_Request)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Asks to reveal the lottery's result.
struct ZEKCOMMON_API MatchPack_LotteryRevealer_Request {
  ZEK_COMMAND_RECORD(MatchPack_LotteryRevealer_Request)
};

/// Asks to draw the final lottery.
struct ZEKCOMMON_API MatchPack_FinalLottery_Request {
  ZEK_COMMAND_RECORD(MatchPack_FinalLottery_Request)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  ZEK_FIELDS(Value1, Value2, Value3, Account)
};

/// Answers the request to draw the final lottery.
struct ZEKCOMMON_API MatchPack_FinalLottery_Reply {
  ZEK_COMMAND_RECORD(MatchPack_FinalLottery_Reply)
  MatchPack_FinalLottery_Reply() = default;
  ZEK_KEEPS_ITSELF(MatchPack_FinalLottery_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  std::vector<std::int32_t> Values;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Text, Account, Value2, Value3, wire::list(Values, wire::kCountMayBeMissing))
};

/// Asks for the details of the final.
struct ZEKCOMMON_API MatchPack_FinalMatchInfo_Request {
  ZEK_COMMAND_RECORD(MatchPack_FinalMatchInfo_Request)
};

/// Gives the details of the final.
struct ZEKCOMMON_API MatchPack_FinalMatchInfo_Reply {
  ZEK_COMMAND_RECORD(MatchPack_FinalMatchInfo_Reply)

  std::int32_t Values[4] = {};
  zek::WideString Texts1[2], Texts2[2];
  AccountMatchData3 MatchRecords[2];
  zek::WideString Text;
  ZEK_FIELDS(Values, Texts1, Texts2, MatchRecords, Text)
};
