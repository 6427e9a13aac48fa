#pragma once

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/AccountTravelData.h"
#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the travel world to the server.
class ZEKCOMMON_API CCmdTravelWorldPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdTravelWorldPackRequest, CCmdPackWrapper, 0x107C)
};

/// Carries a sub-packet of the travel world back.
class ZEKCOMMON_API CCmdTravelWorldPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdTravelWorldPackReply, CCmdPackWrapper, 0x107D)
};

/// Asks to load the travel record.
struct ZEKCOMMON_API TravelWorldPack_LoadData_Request {
  ZEK_COMMAND_RECORD(TravelWorldPack_LoadData_Request)

  AccountData Account;
  ZEK_FIELDS(Account)
};

/// Answers the request to load the travel record.
struct ZEKCOMMON_API TravelWorldPack_LoadData_Reply {
  ZEK_COMMAND_RECORD(TravelWorldPack_LoadData_Reply)

  zek::WideString Text;
  AccountTravelData Travel;
  ZEK_FIELDS(Text, Travel)
};

/// Asks to save the travel record.
struct ZEKCOMMON_API TravelWorldPack_SaveData_Request {
  ZEK_COMMAND_RECORD(TravelWorldPack_SaveData_Request)

  AccountGlobalData Global;
  AccountTravelData Travel;
  ZEK_FIELDS(Travel, Global)
};

/// Answers the request to save the travel record.
struct ZEKCOMMON_API TravelWorldPack_SaveData_Reply {
  ZEK_COMMAND_RECORD(TravelWorldPack_SaveData_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to unlock an attraction.
struct ZEKCOMMON_API TravelWorldPack_AttractUnLock_Request {
  ZEK_COMMAND_RECORD(TravelWorldPack_AttractUnLock_Request)

  std::int32_t Value1 = -1, Value2 = 0;
  AccountTravelData Travel;
  ZEK_FIELDS(Value1, Value2, Travel)
};

/// Answers the request to unlock an attraction.
struct ZEKCOMMON_API TravelWorldPack_AttractUnLock_Reply {
  ZEK_COMMAND_RECORD(TravelWorldPack_AttractUnLock_Reply)

  zek::WideString Text;
  AccountTravelData Travel;
  ZEK_FIELDS(Text, Travel)
};
