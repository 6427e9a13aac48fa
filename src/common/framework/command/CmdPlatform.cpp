#include "zek/common/framework/CmdPlatform.h"

#define ZEK_DEFINE_CLIENT_ACCESSORS(X)                  \
  void X::SetClientAddress(const zek::Uuid& address) {  \
    CCmdWithClient::SetClientAddress(address);          \
  }                                                     \
  void X::SetAccountName(const zek::WideString& name) { \
    CCmdWithClient::SetAccountName(name);               \
  }                                                     \
  zek::Uuid X::GetClientAddress() const {               \
    return CCmdWithClient::GetClientAddress();          \
  }                                                     \
  zek::WideString X::GetAccountName() {                 \
    return CCmdWithClient::GetAccountName();            \
  }

ZEK_DEFINE_CLIENT_ACCESSORS(CCmdPlatform)
ZEK_DEFINE_CLIENT_ACCESSORS(CCmdSystem)
