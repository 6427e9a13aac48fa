#pragma once

#include <vector>

#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the in-app purchases to the server.
class ZEKCOMMON_API CCmdInPurchasePackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdInPurchasePackRequest, CCmdPackWrapper, 0x1994)
};

/// Carries a sub-packet of the in-app purchases back.
class ZEKCOMMON_API CCmdInPurchasePackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdInPurchasePackReply, CCmdPackWrapper, 0x1995)
};

/// Asks to check whether in-app purchases are open.
struct ZEKCOMMON_API InPurchasePack_CheckIfOpenInPurchase_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_CheckIfOpenInPurchase_Request)

  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Text1, Text2, Text3)
};

/// Answers the request to check whether in-app purchases are open.
struct ZEKCOMMON_API InPurchasePack_CheckIfOpenInPurchase_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_CheckIfOpenInPurchase_Reply)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Asks to save an order's id.
struct ZEKCOMMON_API InPurchasePack_SaveOrderId_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_SaveOrderId_Request)

  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Text1, Text3, Text2, Text4, Text5)
};

/// Answers the request to save an order's id.
struct ZEKCOMMON_API InPurchasePack_SaveOrderId_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_SaveOrderId_Reply)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Asks for the result of a purchase's check.
struct ZEKCOMMON_API InPurchasePack_GetCheckResult_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_GetCheckResult_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the result of a purchase's check.
struct ZEKCOMMON_API InPurchasePack_GetCheckResult_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_GetCheckResult_Reply)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Reports a purchase that succeeded. Peers send the last three texts first.
struct ZEKCOMMON_API InPurchasePack_SendBuySuccessMessage_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_SendBuySuccessMessage_Request, virtual)

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  ZEK_FIELDS(Text4, Text5, Text6, Text1, Text2, Text3)
};

/// Asks to create an F-code.
struct ZEKCOMMON_API InPurchasePack_CreateAndSaveFCode_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_CreateAndSaveFCode_Request)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Answers the request to create an F-code.
struct ZEKCOMMON_API InPurchasePack_CreateAndSaveFCode_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_CreateAndSaveFCode_Reply)

  zek::WideString Text1, Text2, Text3, Text4;
  ZEK_FIELDS(Text1, Text2, Text3, Text4)
};

/// Asks to use an F-code.
struct ZEKCOMMON_API InPurchasePack_UseFCode_Request {
  ZEK_COMMAND_RECORD(InPurchasePack_UseFCode_Request)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Answers the request to use an F-code.
struct ZEKCOMMON_API InPurchasePack_UseFCode_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_UseFCode_Reply)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// One F-code.
struct ZEKCOMMON_API FCodeItem {
  ZEK_COMMAND_RECORD(FCodeItem)

  zek::WideString Text1, Text2, Text3;
  std::int32_t Value1 = 0;
  ZEK_FIELDS(Text1, Text2, Text3, Value1)
};

/// Gives the list of F-codes. The items may end early, but a reply without its text fails to read,
/// where a peer would take it for an empty list.
struct ZEKCOMMON_API InPurchasePack_GetFCodeList_Reply {
  ZEK_COMMAND_RECORD(InPurchasePack_GetFCodeList_Reply)
  InPurchasePack_GetFCodeList_Reply() = default;
  ZEK_KEEPS_ITSELF(InPurchasePack_GetFCodeList_Reply)

  zek::WideString Text1;
  std::vector<FCodeItem> Items;
  ZEK_FIELDS(Text1, wire::list(Items, wire::kMayBeCutShort | wire::kKeepsOnZeroCount))
};
