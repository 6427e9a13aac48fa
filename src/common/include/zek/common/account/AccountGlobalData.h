#pragma once

#include <vector>

#include "zek/common/framework/Wire.h"

struct AccountData;

/// The part of an account that is the same for every game. Its times are `zek::Time` texts.
/// Writing and reading stop at the first field that fails: past a text cut short, the later fields
/// would be taken from the wrong bytes, and a full package would carry a record with holes.
struct ZEKCOMMON_API AccountGlobalData {
  ZEK_RECORD(AccountGlobalData)

  AccountGlobalData() = default;
  AccountGlobalData(const AccountGlobalData&) = default;
  AccountGlobalData& operator=(const AccountGlobalData&) = default;

  /// Becomes as new, but for `DiamondVIPExpiryTime` and `Integer2`.
  void Reset();

  /// Brings the VIP level and days up to date, and tells the player's game record.
  void CheckVIP(AccountData& data);
  bool IsDiamondVIP();

  /// Keeps the last three different ids above 0.
  void AddLastServerID(int id);

  /// 0 when there is none.
  int GetLastServerID();

  /// As "12|7|30|". Loading appends, without the limit of three.
  zek::WideString ConvertLastServerListToString();
  void ConvertLastServerListFromString(zek::WideString text);

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9;
  zek::WideString VIPExpiryTime, DiamondVIPExpiryTime;
  /// The most recent first.
  std::vector<std::int32_t> LastServers;
  bool Flag = false;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
  /// Above 0 for a VIP.
  std::int32_t VIPLevel = 0;
  std::int32_t VIPDaysLeft = 0, Integer5 = 0;
  /// Not 0 when the next `CheckVIP` is to clear the training cool-downs.
  std::int32_t VIPRefresh = 0;
  ZEK_FIELDS(Text2, Text1, Text3, Text4, Text5, Text6, Text7, Text8, Flag, Integer1, Integer2,
             Text9, Integer3, Integer4, VIPLevel, VIPDaysLeft, Integer5, VIPExpiryTime,
             DiamondVIPExpiryTime, VIPRefresh, wire::list(LastServers, wire::kEmptiedBeforeCount))
};
