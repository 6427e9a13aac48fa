#pragma once

#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/CmdPlatform.h"
#include "zek/net/NetAddress.h"

/// Carries a whole package from a client through the zone to a game server.
class ZEKCOMMON_API CCmdGZ_clientToServer : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_clientToServer, CCmdPlatform, 0x1117)

  /// In the stream form, which `CCmdPackager_bufferToPackage` reads.
  zek::Buffer RelayedPackage;
  zek::WideString Text1;
  ZEK_FIELDS(wire::unlimited(RelayedPackage), Text1)
};

/// Carries a whole package from a game server through the zone to a client.
class ZEKCOMMON_API CCmdGZ_serverToClient : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_serverToClient, CCmdPlatform, 0x1118)

  zek::Buffer RelayedPackage;
  ZEK_FIELDS(wire::unlimited(RelayedPackage))
};

/// Puts a command into a relay's `RelayedPackage`. One that cannot be written changes nothing.
ZEKCOMMON_API bool toCCmdGZ_clientToServer(CCmdHead* command, CCmdGZ_clientToServer* relay);
ZEKCOMMON_API bool toCCmdGZ_serverToClient(CCmdHead* command, CCmdGZ_serverToClient* relay);

/// Connects a client with a game server.
class ZEKCOMMON_API CCmdGZ_ConnectGameSvr : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_ConnectGameSvr, CCmdPlatform, 0x112F)

  zek::NetAddress ServerAddress;
  zek::Uuid Uuid1;
  zek::WideString Text1;
  bool Flag1 = false;
  AccountCombatData Combat;
  ZEK_FIELDS(ServerAddress, Uuid1, Text1, Flag1, Combat)
};

/// Starts a combat.
class ZEKCOMMON_API CCmdGZ_CombatStart : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_CombatStart, CCmdPlatform, 0x1133)

  bool Flag1 = false;
  zek::Uuid Uuid1;
  ZEK_FIELDS(Flag1, Uuid1)
};

/// One player's records in `CCmdGZ_SetGameUse`.
struct GameUseAccount {
  AccountGlobalData Global;
  AccountData Account;
  AccountCombatData Combat;
  ZEK_FIELDS(Global, Account, Combat)
};

/// Names the players of a game.
class ZEKCOMMON_API CCmdGZ_SetGameUse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdGZ_SetGameUse, CCmdPlatform, 0x1134)
  ZEK_KEEPS_ITSELF(CCmdGZ_SetGameUse)

  zek::Uuid Uuid1;
  /// Peers end the list where the payload ends, whatever its count says. Anything else that is
  /// missing, a player cut short included, fails the command, as a write that fails does: a
  /// player lost or taken in part must not pass for a whole list.
  std::vector<GameUseAccount> PlayerList;
  ZEK_FIELDS(Uuid1, wire::list(PlayerList, wire::kMayBeCutShort | wire::kEntriesWhole))
};
