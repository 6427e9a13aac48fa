#pragma once

#include "zek/common/framework/Wire.h"
#include "zek/net/NetAddress.h"

/// One entry of the platform's server list.
struct ZEKCOMMON_API PlatformServerInfo {
  ZEK_RECORD(PlatformServerInfo)

  // Made and destroyed out of line, since game modules keep entries in containers of their own and
  // link against these two.
  PlatformServerInfo();
  PlatformServerInfo(const PlatformServerInfo&) = default;
  PlatformServerInfo(PlatformServerInfo&&) = default;
  PlatformServerInfo& operator=(const PlatformServerInfo&) = default;
  PlatformServerInfo& operator=(PlatformServerInfo&&) = default;
  ~PlatformServerInfo();

  bool m_Flag = false;
  std::int32_t m_Value1 = 0, m_Value2 = 0, m_Value3 = 0, m_Value4 = 0;
  zek::WideString m_Text;
  /// Identifies the server within a list.
  zek::uuid_node_t m_Node;
  ZEK_FIELDS(m_Flag, m_Value1, m_Value2, m_Value3, m_Value4, m_Text, m_Node)
};

/// Who a game server is and where it listens.
struct ZEKCOMMON_API GameSvrBase {
  ZEK_COMMAND_RECORD(GameSvrBase)

  zek::WideString m_Text;
  zek::uuid_node_t m_Node;
  zek::NetAddress m_Address;
  ZEK_FIELDS(m_Text, m_Node, m_Address)
};

/// What a game server tells its zone when it registers.
struct ZEKCOMMON_API GameSvrInfo : GameSvrBase {
  ZEK_COMMAND_RECORD(GameSvrInfo)

  zek::WideString m_InfoText;
  std::int32_t m_Value1 = 0, m_Value2 = 0, m_Value3 = 0;
  ZEK_FIELDS(wire::base<GameSvrBase>(*this), m_InfoText, m_Value1, m_Value2, m_Value3)
};

/// Asks for the server's date.
struct ZEKCOMMON_API CmdServerDateRequest {
  ZEK_DATA_RECORD(CmdServerDateRequest)

  std::int32_t m_Value = 0;
  ZEK_FIELDS(m_Value)
};

/// Gives the server's date.
struct ZEKCOMMON_API CmdServerDateReply {
  ZEK_DATA_RECORD(CmdServerDateReply)

  zek::WideString m_Date;
  ZEK_FIELDS(m_Date)
};
