#include "zek/common/framework/CmdHead.h"

#include <tuple>

#include "zek/common/framework/CommandSocket.h"

CCmdHead::~CCmdHead() = default;

void CCmdHead::SetClientAddress(const zek::Uuid&) {}

void CCmdHead::SetAccountName(const zek::WideString&) {}

zek::Uuid CCmdHead::GetClientAddress() const {
  return {};
}

zek::WideString CCmdHead::GetAccountName() {
  return {};
}

bool CCmdHead::Write(CCmdPackager* package) const {
  if (!package) return false;
  package->SetCmdID(id_);
  package->SetAddress(from_, target_);
  return package->Write(headVersion_) && package->Write(clientIndex_);
}

bool CCmdHead::Read(CCmdPackager* package) {
  if (!package || package->GetCmdID() != id_) return false;
  from_ = package->GetFromAddress();
  target_ = package->GetTargetAddress();
  std::uint16_t version = 0;
  if (!package->Read(version) || version != headVersion_) return false;
  // A payload may end before the index. Half an index is refused, since the fields after it would
  // be read from its byte.
  return package->Read(clientIndex_) || package->GetUnreadSize() == 0;
}

void CCmdHead::OutDebug(std::FILE*) const {}

void CCmdHead::GetAddress(zek::Uuid& from, zek::Uuid& target) const {
  from = from_;
  target = target_;
}

void CCmdHead::SetAddress(const zek::Uuid& from, const zek::Uuid& target) {
  // Through copies, so that a command's own two addresses can be exchanged.
  std::tie(from_, target_) = std::pair(from, target);
}

bool CCmdHead::Send(CCommandSocket* socket) const {
  return socket && socket->send(*this);
}
