#pragma once

#include "zek/common/account/MatchRecords.h"

// Sub-packets for `CCmdMatchPackReply`: the BS4 baseball season.

/// Gives the season.
struct ZEKCOMMON_API BS4Pack_GameSeason_Reply {
  ZEK_COMMAND_RECORD(BS4Pack_GameSeason_Reply)

  std::int32_t Value = -1;
  ZEK_FIELDS(Value)
};

/// Gives the golden time.
struct ZEKCOMMON_API BS4Pack_GoldenTime_Reply {
  ZEK_COMMAND_RECORD(BS4Pack_GoldenTime_Reply)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Announces the end of the golden time.
struct ZEKCOMMON_API BS4Pack_GoldenTimeEnd_Notify {
  ZEK_COMMAND_RECORD(BS4Pack_GoldenTimeEnd_Notify)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Gives the last stand.
struct ZEKCOMMON_API BS4Pack_LastStand_Reply {
  ZEK_COMMAND_RECORD(BS4Pack_LastStand_Reply)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Announces the end of the last stand.
struct ZEKCOMMON_API BS4Pack_LastStandEnd_Notify {
  ZEK_COMMAND_RECORD(BS4Pack_LastStandEnd_Notify)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Announces the end of a match.
struct ZEKCOMMON_API BS4Pack_MatchEnd_Notify {
  ZEK_COMMAND_RECORD(BS4Pack_MatchEnd_Notify)

  std::int32_t Value1 = -1, Value2 = 0;
  ZEK_FIELDS(Value1, Value2)
};

/// Answers the request to choose a group.
struct ZEKCOMMON_API BS4Pack_SelectGroup_Reply {
  ZEK_COMMAND_RECORD(BS4Pack_SelectGroup_Reply)

  zek::WideString Text;
  AccountBS4Data BS4Data;
  ZEK_FIELDS(Text, BS4Data)
};
