#pragma once

#include <vector>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/common/framework/ServerInfo.h"

/// One game zone, as the game center knows it.
struct ZEKCOMMON_API GameZoneInfo {
  ZEK_COMMAND_RECORD(GameZoneInfo)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Registers a game zone with the game center.
class ZEKCOMMON_API CCmdGC_regGameZone : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGC_regGameZone, CCmdPlatform, 0x1112)

  GameZoneInfo ZoneInfo;
  ZEK_FIELDS(ZoneInfo)
};

/// Accepts a zone's registration.
class ZEKCOMMON_API CCmdGC_regGameZoneOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGC_regGameZoneOk, CCmdPlatform, 0x1113)
};

/// Refuses a zone's registration.
class ZEKCOMMON_API CCmdGC_regGameZoneFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGC_regGameZoneFail, CCmdPlatform, 0x1114)
};

/// Asks the game center for its zones.
class ZEKCOMMON_API CCmdGC_gameZoneListRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGC_gameZoneListRequest, CCmdPlatform, 0x1115)
};

/// Lists the game center's zones.
class ZEKCOMMON_API CCmdGC_gameZoneListResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGC_gameZoneListResponse, CCmdPlatform, 0x1116)
  ZEK_KEEPS_ITSELF(CCmdGC_gameZoneListResponse)

  /// An entry that cannot be written or read fails the whole command, rather than leaving the
  /// damage for the end-of-payload check to find.
  std::vector<GameZoneInfo> ZoneList;
  ZEK_FIELDS(ZoneList)
};

/// Registers a game server with a zone.
class ZEKCOMMON_API CCmdGZ_regGameServer : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_regGameServer, CCmdPlatform, 0x1119)

  GameSvrInfo ServerInfo;
  ZEK_FIELDS(ServerInfo)
};

/// Accepts a game server's registration. Peers give it the id of the request, so each side
/// installs the one of the two that it receives.
class ZEKCOMMON_API CCmdGZ_regGameServerOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_regGameServerOk, CCmdPlatform, 0x1119)
};

/// Asks a zone about itself.
class ZEKCOMMON_API CCmdGZ_ZoneInfoRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_ZoneInfoRequest, CCmdPlatform, 0x1121)
};

/// Describes a zone.
class ZEKCOMMON_API CCmdGZ_ZoneInfoResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_ZoneInfoResponse, CCmdPlatform, 0x1122)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};
