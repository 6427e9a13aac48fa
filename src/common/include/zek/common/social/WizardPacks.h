#pragma once

#include <vector>

#include "zek/common/framework/CmdPackWrapper.h"

/// Carries a sub-packet of the wizard to the server.
class ZEKCOMMON_API CCmdWizardPackRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdWizardPackRequest, CCmdPackWrapper, 0x1074)
};

/// Carries a sub-packet of the wizard back.
class ZEKCOMMON_API CCmdWizardPackReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdWizardPackReply, CCmdPackWrapper, 0x1075)
};

/// Asks to join the wizard.
struct ZEKCOMMON_API WizardPack_Login_Request {
  ZEK_COMMAND_RECORD(WizardPack_Login_Request)
};

/// Answers the request to join the wizard.
struct ZEKCOMMON_API WizardPack_Login_Reply {
  ZEK_COMMAND_RECORD(WizardPack_Login_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to leave the wizard.
struct ZEKCOMMON_API WizardPack_Logout_Request {
  ZEK_COMMAND_RECORD(WizardPack_Logout_Request)
};

/// Answers the request to leave the wizard.
struct ZEKCOMMON_API WizardPack_Logout_Reply {
  ZEK_COMMAND_RECORD(WizardPack_Logout_Reply)

  zek::WideString Text;
  ZEK_FIELDS(Text)
};

/// Asks to go to war.
struct ZEKCOMMON_API WizardPack_GoWar_Request {
  ZEK_COMMAND_RECORD(WizardPack_GoWar_Request)
  WizardPack_GoWar_Request() = default;
  ZEK_KEEPS_ITSELF(WizardPack_GoWar_Request)

  std::int32_t Value = 0;
  std::vector<std::int32_t> Values;
  ZEK_FIELDS(Value, wire::list(Values, wire::kAppends))
};
