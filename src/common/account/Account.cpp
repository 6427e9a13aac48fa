#include "zek/common/account/Account.h"

zek::Handle<CAccount> CAccount::createInstance() {
  return new CAccount;
}

zek::Handle<CAccount> CAccount::createInstance(const zek::Uuid& id) {
  return new CAccount(id);
}

const wchar_t* CAccount::getClassTimestamp() const {
  return L"Wed Feb 19 16:11:25 2020";
}
