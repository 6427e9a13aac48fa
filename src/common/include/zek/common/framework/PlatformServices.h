#pragma once

#include <map>

#include "zek/common/framework/CmdPlatform.h"
#include "zek/common/framework/ServerInfo.h"

/// Asks where a server of some type listens.
class ZEKCOMMON_API CCmdHostnameRequest : public CCmdHead {
 public:
  ZEK_COMMAND(CCmdHostnameRequest, CCmdHead, 0x1000)
  void OutDebug(std::FILE* file) const override;

  std::uint8_t m_ServerType = 0;
  ZEK_FIELDS(m_ServerType)
};

/// Says where the server listens.
class ZEKCOMMON_API CCmdHostnameResponse : public CCmdHostnameRequest {
 public:
  ZEK_COMMAND(CCmdHostnameResponse, CCmdHostnameRequest, 0x1001)
  void OutDebug(std::FILE* file) const override;

  zek::WideString m_IP;
  std::uint16_t m_Port = 0;
  ZEK_FIELDS(m_IP, m_Port)
};

/// Chooses a server.
class ZEKCOMMON_API CCmdSelectServerRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSelectServerRequest, CCmdPlatform, 0x1047)

  std::int32_t m_Value1 = 0, m_Value2 = 0;
  zek::WideString m_Text1, m_Text2, m_Text3;
  ZEK_FIELDS(m_Value1, m_Value2, m_Text1, m_Text2, m_Text3)
};

/// Answers the choice of a server. Peers send the text and the third value first.
class ZEKCOMMON_API CCmdSelectServerReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdSelectServerReply, CCmdPlatform, 0x1048)

  std::int32_t m_Value1 = 0, m_Value2 = 0, m_Value3 = 0;
  zek::WideString m_Text;
  ZEK_FIELDS(m_Text, m_Value3, m_Value1, m_Value2)
};

/// Asks for the server list.
class ZEKCOMMON_API CCmdServerListRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdServerListRequest, CCmdPlatform, 0x1049)
};

/// Gives the server list.
class ZEKCOMMON_API CCmdServerListReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdServerListReply, CCmdPlatform, 0x104A)
  ZEK_MOVES_COPY(CCmdServerListReply)

  std::int32_t m_Value = 0;
  std::map<zek::uuid_node_t, PlatformServerInfo> m_Servers;
  zek::WideString m_Text;
  ZEK_FIELDS(m_Value, m_Text, wire::keyedBy(m_Servers, &PlatformServerInfo::m_Node))
};

// The race commands use the ids 0x1200 to 0x1204 too, so one analyser serves only one of the two.

/// Asks how many players are in a game.
class ZEKCOMMON_API CCmdInGamePlayerCountRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdInGamePlayerCountRequest, CCmdPlatform, 0x1200)

  std::int32_t m_Value = 0;
  ZEK_FIELDS(m_Value)
};

/// Says how many players are in a game.
class ZEKCOMMON_API CCmdInGamePlayerCountResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdInGamePlayerCountResponse, CCmdPlatform, 0x1201)

  std::int32_t m_Value1 = 0, m_Value2 = 0;
  ZEK_FIELDS(m_Value1, m_Value2)
};

/// Asks how many players are on line.
class ZEKCOMMON_API CCmdPlayerCountOnLineRequest : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdPlayerCountOnLineRequest, CCmdPlatform, 0x1202)
};

/// Says how many players are on line.
class ZEKCOMMON_API CCmdPlayerCountOnLineResponse : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdPlayerCountOnLineResponse, CCmdPlatform, 0x1203)

  std::int32_t m_Count = 0;
  ZEK_FIELDS(m_Count)
};

/// Tells a client that the server is busy.
class ZEKCOMMON_API CCmdServerBusy : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdServerBusy, CCmdPlatform, 0x1204)

  zek::WideString m_Text;
  ZEK_FIELDS(m_Text)
};

/// Reports that the connection to a UDP server was made.
class ZEKCOMMON_API CCmdUdpServerConnectOk : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUdpServerConnectOk, CCmdPlatform, 0x121A)

  zek::WideString m_Text;
  ZEK_FIELDS(m_Text)
};

/// Reports that the connection to a UDP server failed.
class ZEKCOMMON_API CCmdUdpServerConnectFail : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdUdpServerConnectFail, CCmdPlatform, 0x121B)

  zek::WideString m_Text;
  ZEK_FIELDS(m_Text)
};

/// A heartbeat. The libraries neither send nor time it.
class ZEKCOMMON_API CCmdHeartEvent : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdHeartEvent, CCmdPlatform, 0x181B)
};

/// Answers a heartbeat.
class ZEKCOMMON_API CCmdHeartReply : public CCmdPlatform {
 public:
  ZEK_COMMAND(CCmdHeartReply, CCmdPlatform, 0x181C)
};
