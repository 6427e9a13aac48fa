#pragma once

#include "zek/common/framework/CmdPackWrapper.h"

// The sub-packets that these carry treat their lists and tables as any other field: an entry that
// is missing or cut short fails the read, where peers keep it and read on, since the host would
// take the remains of a record for a whole one; and a write stops where the packager is full.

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
