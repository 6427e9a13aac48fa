#pragma once

#include <map>
#include <vector>

#include "zek/common/account/AccountData.h"

/// One item of an avatar.
struct ZEKCOMMON_API AvatarItemData {
  ZEK_DATA_RECORD(AvatarItemData)

  std::int32_t Number = 0;
  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  ZEK_FIELDS(Number, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Value1, Value2, Value3)
};

/// Asks for the player's avatar.
struct ZEKCOMMON_API CmdAvatarLoadDataRequest {
  ZEK_DATA_RECORD(CmdAvatarLoadDataRequest)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives the player's avatar. Only a missing count passes for an empty container: one that is cut
/// short fails to read, and one that does not fit fails to write, rather than passing for whole.
struct ZEKCOMMON_API CmdAvatarLoadDataReply {
  ZEK_DATA_RECORD(CmdAvatarLoadDataReply)
  CmdAvatarLoadDataReply() = default;
  ZEK_KEEPS_ITSELF(CmdAvatarLoadDataReply)

  std::int32_t Value = 0;
  std::vector<AvatarItemData> ItemLists[10];
  std::map<std::int32_t, std::int32_t> Maps[6];
  std::vector<std::int32_t> Values;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text, wire::lists(ItemLists, wire::kCountMayBeMissing),
             wire::lists(Maps, wire::kCountMayBeMissing),
             wire::list(Values, wire::kCountMayBeMissing))
};

/// Asks to save the player's avatar. Its maps are read and written as the reply's containers are.
struct ZEKCOMMON_API CmdAvatarSaveDataRequest {
  ZEK_DATA_RECORD(CmdAvatarSaveDataRequest)
  CmdAvatarSaveDataRequest() = default;
  ZEK_KEEPS_ITSELF(CmdAvatarSaveDataRequest)

  std::int32_t Value = 0;
  std::map<std::int32_t, std::int32_t> Maps[6];
  ZEK_FIELDS(Value, wire::lists(Maps, wire::kCountMayBeMissing))
};

/// Answers the request to save the player's avatar.
struct ZEKCOMMON_API CmdAvatarSaveDataReply {
  ZEK_DATA_RECORD(CmdAvatarSaveDataReply)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};

/// Asks to buy items for the avatar. The list may be missing, but a payload that ends before the
/// numbers fails to read, where a peer would take it for a request; and what does not fit fails to
/// write, where a peer would send it short.
struct ZEKCOMMON_API CmdAvatarBuyDataRequest {
  ZEK_DATA_RECORD(CmdAvatarBuyDataRequest)
  CmdAvatarBuyDataRequest() = default;
  ZEK_KEEPS_ITSELF(CmdAvatarBuyDataRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  std::vector<std::int32_t> Values;
  ZEK_FIELDS(Value1, Value2, wire::list(Values, wire::kCountMayBeMissing))
};

/// Answers the request to buy items for the avatar. As with the request, only the list may be
/// missing.
struct ZEKCOMMON_API CmdAvatarBuyDataReply {
  ZEK_DATA_RECORD(CmdAvatarBuyDataReply)
  CmdAvatarBuyDataReply() = default;
  ZEK_KEEPS_ITSELF(CmdAvatarBuyDataReply)

  std::int32_t Value1 = 0;
  std::vector<std::int32_t> Values;
  std::int32_t Value2 = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Text, wire::list(Values, wire::kCountMayBeMissing))
};

/// Asks to take part in an activity.
struct ZEKCOMMON_API CmdActivityRequest {
  ZEK_DATA_RECORD(CmdActivityRequest)

  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to take part in an activity.
struct ZEKCOMMON_API CmdActivityReply {
  ZEK_DATA_RECORD(CmdActivityReply)

  std::int32_t Value1 = 0, Value2 = 0;
  AccountData Account;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Account, Text)
};

/// Asks to take the turntable's reward.
struct ZEKCOMMON_API CmdTurnTableRewardRequest {
  ZEK_DATA_RECORD(CmdTurnTableRewardRequest)

  zek::WideString Text;
  std::int32_t Value1 = 0, Value2 = 0;
  ZEK_FIELDS(Text, Value1, Value2)
};

/// Answers the request to take the turntable's reward.
struct ZEKCOMMON_API CmdTurnTableRewardReply {
  ZEK_DATA_RECORD(CmdTurnTableRewardReply)

  zek::WideString Text1;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  zek::WideString Text2;
  ZEK_FIELDS(Text1, Value1, Value2, Account, Text2, Value3)
};
