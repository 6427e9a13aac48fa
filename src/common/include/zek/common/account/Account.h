#pragma once

#include <map>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/AccountTravelData.h"
#include "zek/common/account/FeatureRecords.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/framework/Object.h"

/// One player's whole account, as a host keeps it. Commands carry its records one by one; its own
/// stream form is only its id. One thread at a time may use it.
class ZEKCOMMON_API CAccount : public zek::Object {
 public:
  /// Without an id it takes a new one.
  static zek::Handle<CAccount> createInstance();
  static zek::Handle<CAccount> createInstance(const zek::Uuid& id);

  const wchar_t* getClassTimestamp() const override;

  AccountData Account;
  AccountMatchData3 MatchData3;
  AccountMatchData4 MatchData4;
  AccountGlobalData Global;
  AccountHomeData Home;
  AccountTravelData Travel;
  AccountCombatData Combat;
  AccountMatchData MatchData;
  /// Under keys of the host's choosing.
  std::map<std::int32_t, AccountAchievementData> Achievements;
  AccountVuzeDariRadData VuzeDariRad;

 protected:
  CAccount() = default;
  explicit CAccount(const zek::Uuid& id) : Object(id) {}
};
