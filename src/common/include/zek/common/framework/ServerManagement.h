#pragma once

#include "zek/common/framework/CmdPlatform.h"

/// Announces a server. Peers send the fourth text second.
class ZEKCOMMON_API CCmdServerRegister : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerRegister, CCmdSystem, 0x1218)

  std::uint8_t m_Byte = 0;
  zek::Uuid m_GUID;
  zek::WideString m_Text1, m_Text2, m_Text3, m_Text4;
  std::uint16_t m_Word = 0;
  ZEK_FIELDS(m_Byte, m_GUID, m_Text1, m_Text4, m_Text2, m_Text3, m_Word)
};

/// Accepts a registration.
class ZEKCOMMON_API CCmdServerRegisterSuccess : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerRegisterSuccess, CCmdSystem, 0x1217)

  zek::Uuid m_GUID;
  ZEK_FIELDS(m_GUID)
};

/// Refuses a registration.
class ZEKCOMMON_API CCmdServerRegisterFail : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerRegisterFail, CCmdSystem, 0x1216)
  void OutDebug(std::FILE* file) const override;

  zek::WideString m_Msg;
  ZEK_FIELDS(m_Msg)
};

/// Withdraws a registration.
class ZEKCOMMON_API CCmdServerUnregister : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerUnregister, CCmdSystem, 0x1215)
};

/// Tells the others of a new server.
class ZEKCOMMON_API CCmdServerNewNotify : public CCmdServerRegister {
 public:
  ZEK_COMMAND(CCmdServerNewNotify, CCmdServerRegister, 0x1214)
};

/// Tells the others that a server has gone.
class ZEKCOMMON_API CCmdServerFadeNotify : public CCmdServerNewNotify {
 public:
  ZEK_COMMAND(CCmdServerFadeNotify, CCmdServerNewNotify, 0x1213)
};

/// Tells the others that the server with this id has gone.
class ZEKCOMMON_API CCmdServerGUIDFade : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerGUIDFade, CCmdSystem, 0x1212)

  zek::Uuid m_GUID;
  ZEK_FIELDS(m_GUID)
};

/// Introduces a server to another.
class ZEKCOMMON_API CCmdServerHello : public CCmdServerRegister {
 public:
  ZEK_COMMAND(CCmdServerHello, CCmdServerRegister, 0x120F)
};

/// Answers `CCmdServerHello`.
class ZEKCOMMON_API CCmdServerHelloReply : public CCmdServerHello {
 public:
  ZEK_COMMAND(CCmdServerHelloReply, CCmdServerHello, 0x120E)
};

/// Asks for a number to be sent back.
class ZEKCOMMON_API CCmdServerEcho : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerEcho, CCmdSystem, 0x120D)
  void OutDebug(std::FILE* file) const override;

  std::uint32_t m_Data = 0;
  ZEK_FIELDS(m_Data)
};

/// Sends the number back.
class ZEKCOMMON_API CCmdServerEchoReply : public CCmdServerEcho {
 public:
  ZEK_COMMAND(CCmdServerEchoReply, CCmdServerEcho, 0x120C)
};

/// Asks a server for its address and load.
class ZEKCOMMON_API CCmdServerInfoRequest : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerInfoRequest, CCmdSystem, 0x1209)
};

/// Gives a server's address and load.
class ZEKCOMMON_API CCmdServerInfoResponse : public CCmdServerInfoRequest {
 public:
  ZEK_COMMAND(CCmdServerInfoResponse, CCmdServerInfoRequest, 0x1208)
  void OutDebug(std::FILE* file) const override;

  zek::WideString m_ServiceIP;
  std::uint16_t m_ServicePort = 0;
  std::int32_t m_Value = 0, m_MaxOnlineNum = 0, m_OnlineCount = 0;
  ZEK_FIELDS(m_ServiceIP, m_ServicePort, m_Value, m_MaxOnlineNum, m_OnlineCount)
};

/// Tells a server to shut down.
class ZEKCOMMON_API CCmdServerShutdown : public CCmdSystem {
 public:
  ZEK_COMMAND(CCmdServerShutdown, CCmdSystem, 0x1219)
};
