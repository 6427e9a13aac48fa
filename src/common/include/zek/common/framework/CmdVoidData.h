#pragma once

#include "zek/common/framework/CmdPlatform.h"

/// Carries a sub-command in `Data`; the peers agree on what the two values mean.
class ZEKCOMMON_API CCmdVoidDataRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdVoidDataRequest, CCmdPlatform, 0x1041)

  std::int32_t Value1 = 0, Value2 = 0;
  CDataPackager Data;
  ZEK_FIELDS(Value1, Value2, wire::bytes(Data))
};

/// Answers `CCmdVoidDataRequest`. Unlike the request, it does not read without data.
class ZEKCOMMON_API CCmdVoidDataReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdVoidDataReply, CCmdPlatform, 0x1042)

  std::int32_t Value1 = 0, Value2 = 0;
  CDataPackager Data;
  ZEK_FIELDS(Value1, Value2, wire::bytes(Data, wire::kRefusesEmpty))
};
