#pragma once

#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of any match or tournament to the server.
class ZEKCOMMON_API CCmdMatchPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdMatchPackRequest, CCmdPackWrapper, 0x1072)
};

/// Carries a sub-packet of any match or tournament back.
class ZEKCOMMON_API CCmdMatchPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdMatchPackReply, CCmdPackWrapper, 0x1073)
};
