#pragma once

#include <map>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/FeatureRecords.h"
#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the home to the server.
class ZEKCOMMON_API CCmdHomePackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdHomePackRequest, CCmdPackWrapper, 0x1076)
};

/// Carries a sub-packet of the home back.
class ZEKCOMMON_API CCmdHomePackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdHomePackReply, CCmdPackWrapper, 0x1077)
};

/// Asks to start a game.
struct ZEKCOMMON_API HomePack_StartGame_Request {
  ZEK_COMMAND_RECORD(HomePack_StartGame_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5, Text1, Text2)
};

/// Answers the request to start a game.
struct ZEKCOMMON_API HomePack_StartGame_Reply {
  ZEK_COMMAND_RECORD(HomePack_StartGame_Reply, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  AccountHomeData Home;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Value3, Account, Home, Text)
};

/// Asks to end a game.
struct ZEKCOMMON_API HomePack_EndGame_Request {
  ZEK_COMMAND_RECORD(HomePack_EndGame_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  float Real1 = 0, Real2 = 0;
  bool Flag1 = false, Flag2 = false;
  zek::WideString Text;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Value5, Real1, Real2, Flag1, Flag2, Text)
};

/// Answers the request to end a game.
struct ZEKCOMMON_API HomePack_EndGame_Reply {
  ZEK_COMMAND_RECORD(HomePack_EndGame_Reply, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  bool Flag1 = false, Flag2 = false, Flag3 = false;
  std::int32_t Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0, Value9 = 0, Value10 = 0, Value11 = 0,
               Value12 = 0, Value13 = 0, Value14 = 0, Value15 = 0, Value16 = 0, Value17 = 0;
  zek::WideString Text;
  AccountData Account;
  AccountGlobalData Global;
  AccountHomeData Home;
  ZEK_FIELDS(Value1, Value2, Value3, Value4, Flag1, Flag2, Value5, Value6, Value7, Value8, Value9,
             Value10, Value11, Value12, Value13, Value14, Value15, Value16, Value17, Flag3, Account,
             Global, Home, Text)
};

/// Asks for the count-down.
struct ZEKCOMMON_API HomePack_CountdownTime_Request {
  ZEK_COMMAND_RECORD(HomePack_CountdownTime_Request, virtual)
};

/// Gives the count-down.
struct ZEKCOMMON_API HomePack_CountdownTime_Reply {
  ZEK_COMMAND_RECORD(HomePack_CountdownTime_Reply, virtual)

  zek::WideString Text;
  std::int32_t Value = 0;
  AccountHomeData Home;
  ZEK_FIELDS(Text, Value, Home)
};

/// Asks to jump off.
struct ZEKCOMMON_API HomePack_JumpOff_Request {
  ZEK_COMMAND_RECORD(HomePack_JumpOff_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
  bool Flag = false;
  AccountData Account;
  AccountHomeData Home;
  ZEK_FIELDS(Value3, Flag, Value1, Value2, Value4, Account, Home)
};

/// Answers the request to jump off.
struct ZEKCOMMON_API HomePack_JumpOff_Reply {
  ZEK_COMMAND_RECORD(HomePack_JumpOff_Reply, virtual)

  zek::WideString Text;
  bool Flag = false;
  std::int32_t Value = 0;
  AccountData Account;
  AccountHomeData Home;
  AccountGlobalData Global;
  ZEK_FIELDS(Flag, Value, Account, Home, Global, Text)
};

/// Asks to take a reward directly.
struct ZEKCOMMON_API HomePack_DirectReWard_Request {
  ZEK_COMMAND_RECORD(HomePack_DirectReWard_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountGlobalData Global;
  AccountData Account;
  AccountHomeData Home;
  ZEK_FIELDS(Value1, Value2, Value3, Account, Home, Global)
};

/// Answers the request to take a reward directly.
struct ZEKCOMMON_API HomePack_DirectReWard_Reply {
  ZEK_COMMAND_RECORD(HomePack_DirectReWard_Reply, virtual)

  zek::WideString Text;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountGlobalData Global;
  AccountData Account;
  AccountHomeData Home;
  ZEK_FIELDS(Text, Value1, Value2, Value3, Account, Home, Global)
};

/// Asks for the list of players.
struct ZEKCOMMON_API HomePack_GetPlayerList_Request {
  ZEK_COMMAND_RECORD(HomePack_GetPlayerList_Request, virtual)

  std::int32_t Value = 0;
  ZEK_FIELDS(Value)
};

/// Gives the list of players. A list that does not fit fails to write, rather than going out short
/// as if it were whole.
struct ZEKCOMMON_API HomePack_GetPlayerList_Reply {
  ZEK_COMMAND_RECORD(HomePack_GetPlayerList_Reply, virtual)

  zek::WideString Text;
  std::int32_t Value = 0, List[101] = {};
  ZEK_FIELDS(Text, Value, wire::partial(List))
};

/// Asks to unlock a game.
struct ZEKCOMMON_API HomePack_UnlockGame_Request {
  ZEK_COMMAND_RECORD(HomePack_UnlockGame_Request, virtual)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  AccountHomeData Home;
  ZEK_FIELDS(Value1, Value2, Value3, Account, Home)
};

/// Answers the request to unlock a game.
struct ZEKCOMMON_API HomePack_UnlockGame_Reply {
  ZEK_COMMAND_RECORD(HomePack_UnlockGame_Reply, virtual)

  zek::WideString Text;
  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  AccountData Account;
  AccountHomeData Home;
  AccountGlobalData Global;
  ZEK_FIELDS(Text, Value1, Value2, Value3, Account, Home, Global)
};

/// Asks to clear the day's state.
struct ZEKCOMMON_API HomePack_ClearDaily_Request {
  ZEK_COMMAND_RECORD(HomePack_ClearDaily_Request)

  std::int32_t Value = 0;
  zek::WideString Text;
  ZEK_FIELDS(Value, Text)
};

/// Answers the request to clear the day's state.
struct ZEKCOMMON_API HomePack_ClearDaily_Reply {
  ZEK_COMMAND_RECORD(HomePack_ClearDaily_Reply)

  std::int32_t Value = 0;
  zek::WideString Text1, Text2;
  AccountHomeData Home;
  ZEK_FIELDS(Value, Text1, Text2, Home)
};

/// Asks to load the home.
struct ZEKCOMMON_API HomePack_LoadData_Request {
  ZEK_COMMAND_RECORD(HomePack_LoadData_Request)

  AccountGlobalData Global;
  AccountData Account;
  ZEK_FIELDS(Account, Global)
};

/// Answers the request to load the home.
struct ZEKCOMMON_API HomePack_LoadData_Reply {
  ZEK_COMMAND_RECORD(HomePack_LoadData_Reply)

  bool Flag = false;
  zek::WideString Text;
  AccountHomeData Home;
  ZEK_FIELDS(Text, Flag, Home)
};

/// Asks to save the home.
struct ZEKCOMMON_API HomePack_SaveData_Request {
  ZEK_COMMAND_RECORD(HomePack_SaveData_Request)

  AccountGlobalData Global;
  AccountHomeData Home;
  ZEK_FIELDS(Home, Global)
};

/// Answers the request to save the home.
struct ZEKCOMMON_API HomePack_SaveData_Reply {
  ZEK_COMMAND_RECORD(HomePack_SaveData_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks for the numbers of players.
struct ZEKCOMMON_API HomePack_PlayerNumList_Request {
  ZEK_COMMAND_RECORD(HomePack_PlayerNumList_Request)
};

/// Gives the numbers of players. The pairs may end early, but a reply without its text fails to
/// read, where a peer would take it for an empty one; and pairs that do not fit fail to write.
struct ZEKCOMMON_API HomePack_PlayerNumList_Reply {
  ZEK_COMMAND_RECORD(HomePack_PlayerNumList_Reply)
  HomePack_PlayerNumList_Reply() = default;
  ZEK_KEEPS_ITSELF(HomePack_PlayerNumList_Reply)

  zek::WideString Text;
  std::map<std::int32_t, std::int32_t> Map;
  ZEK_FIELDS(Text, wire::list(Map, wire::kMayBeCutShort))
};
