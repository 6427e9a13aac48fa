#pragma once

#include "zek/common/framework/CmdHead.h"

/// A command that names the client and the account it concerns: what the platform and the system
/// commands share, which differ only in their type. Each of the two overrides the accessors again,
/// in the library, since hosts derive commands from them and link against their own.
class ZEKCOMMON_API CCmdWithClient : public CCmdHead {
 protected:
  ZEK_COMMAND_BASE(CCmdWithClient, CCmdHead)

  void SetClientAddress(const zek::Uuid& address) override { clientAddress_ = address; }
  void SetAccountName(const zek::WideString& name) override { accountName_ = name; }
  zek::Uuid GetClientAddress() const override { return clientAddress_; }
  zek::WideString GetAccountName() override { return accountName_; }

 private:
  zek::Uuid clientAddress_;
  zek::WideString accountName_;

 public:
  ZEK_FIELDS(clientAddress_, accountName_)
};

#define ZEK_CLIENT_ACCESSORS                                 \
  void SetClientAddress(const zek::Uuid& address) override;  \
  void SetAccountName(const zek::WideString& name) override; \
  zek::Uuid GetClientAddress() const override;               \
  zek::WideString GetAccountName() override;

/// The base of the commands between clients and the platform.
class ZEKCOMMON_API CCmdPlatform : public CCmdWithClient {
 public:
  ZEK_COMMAND_BASE(CCmdPlatform, CCmdWithClient)
  ZEK_CLIENT_ACCESSORS
};

/// The base of the commands by which servers manage each other.
class ZEKCOMMON_API CCmdSystem : public CCmdWithClient {
 public:
  ZEK_COMMAND_BASE(CCmdSystem, CCmdWithClient)
  ZEK_CLIENT_ACCESSORS
};
