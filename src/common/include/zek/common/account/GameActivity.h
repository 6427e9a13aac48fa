#pragma once

#include "zek/common/framework/Wire.h"

/// An activity that runs between two times, which are `zek::Time` texts.
struct ZEKCOMMON_API FGameActivityBase {
  ZEK_RECORD(FGameActivityBase, virtual)

  /// Whether the command concerned this activity.
  virtual bool DealActivity(CCmdHead* command) = 0;

  /// The player's progress, as hosts store it.
  virtual zek::WideString ToString() = 0;
  virtual void FromString(zek::WideString& text) = 0;

  /// Sets `Enabled` by the present time, and gives it.
  virtual bool CheckEnable() = 0;

  /// Closes a day.
  virtual void DailyClear() = 0;

  std::int32_t Kind = 0, Integer2 = 1;
  zek::WideString Text1, StartTime, EndTime, Text4;
  bool Flag1 = false, Flag2 = false, Enabled = false;
  ZEK_FIELDS(Kind, Integer2, Text1, StartTime, EndTime, Text4, Flag1, Enabled, Flag2)
};

/// An activity whose counter shrinks on the days that the player stays away.
struct ZEKCOMMON_API FGameActivityChristmas : FGameActivityBase {
  ZEK_RECORD(FGameActivityChristmas, override)

  static constexpr std::int32_t kNotBegun = 1, kRunning = 2, kOver = 3;

  FGameActivityChristmas() { Kind = 1; }

  bool DealActivity(CCmdHead* command) override;
  zek::WideString ToString() override;
  void FromString(zek::WideString& text) override;
  bool CheckEnable() override;
  void DailyClear() override;

  std::int32_t Counter = 0, MissedDays = 0;
  bool ActiveToday = false;
  std::int32_t State = kNotBegun;
  ZEK_FIELDS(wire::base<FGameActivityBase>(*this), Counter, MissedDays, ActiveToday, State)
};
