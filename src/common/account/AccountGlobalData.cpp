#include "zek/common/account/AccountGlobalData.h"

#include <algorithm>

#include "account/StoredText.h"
#include "platform/Format.h"
#include "zek/common/account/AccountData.h"

namespace {

constexpr std::size_t kServersRemembered = 3;

}  // namespace

void AccountGlobalData::Reset() {
  AccountGlobalData fresh;
  fresh.DiamondVIPExpiryTime = DiamondVIPExpiryTime;
  fresh.Integer2 = Integer2;
  *this = fresh;
}

void AccountGlobalData::CheckVIP(AccountData& data) {
  const std::int64_t secondsLeft = stored::secondsUntil(VIPExpiryTime);
  if (VIPLevel <= 0 || secondsLeft <= 0) {
    VIPLevel = VIPDaysLeft = 0;
    data.OnLostVIP();
    return;
  }
  VIPDaysLeft = static_cast<std::int32_t>(zek::TimeSpan(secondsLeft).getDays());
  data.OnGetVIP(VIPRefresh);
  VIPRefresh = 0;
}

bool AccountGlobalData::IsDiamondVIP() {
  return !DiamondVIPExpiryTime.isEmpty() && stored::secondsUntil(DiamondVIPExpiryTime) > 0;
}

void AccountGlobalData::AddLastServerID(int id) {
  if (id < 1) return;
  const auto earlier = std::ranges::find(LastServers, id);
  if (earlier != LastServers.end()) LastServers.erase(earlier);
  LastServers.insert(LastServers.begin(), id);
  if (LastServers.size() > kServersRemembered) LastServers.pop_back();
}

int AccountGlobalData::GetLastServerID() {
  return LastServers.empty() ? 0 : LastServers.front();
}

zek::WideString AccountGlobalData::ConvertLastServerListToString() {
  std::wstring text;
  for (const int id : LastServers) text += platform::format(L"%d|", id);
  return text.c_str();
}

void AccountGlobalData::ConvertLastServerListFromString(zek::WideString text) {
  for (const std::wstring& entry : stored::entriesOf(text, L'|')) {
    int id = 0;
    platform::scan(entry.c_str(), L"%d", &id);
    if (id > 0) LastServers.push_back(id);
  }
}
