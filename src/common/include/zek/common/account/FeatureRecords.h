#pragma once

#include "zek/common/framework/Wire.h"

/// A player's home, with its rush lives and prices.
struct ZEKCOMMON_API AccountHomeData {
  ZEK_RECORD(AccountHomeData)

  /// Never leaves fewer than 0.
  void CostRushLife(int amount);
  int GetTotalRushLife() { return RushLife; }
  bool GetIsJumpOff() { return JumpedOff; }

  /// Each price rises with the number bought so far.
  int GetHomeJumpOffCostDiamond();
  int GetHomeRushUnlockPrice();

  /// A VIP has room for five lives, others for three.
  void OnGetVIP();
  void OnLostVIP();

  /// Refills the lives and clears the counters; `vip` is not 0 for a VIP.
  void ResetHomData(int vip);

  bool Flag1 = false;
  std::int32_t Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
  std::int32_t RushLife = 0, RushLifeCap = 3, RushUnlocks = 0;
  bool JumpedOff = false;
  std::int32_t JumpOffs = 0;
  zek::WideString Text;
  ZEK_FIELDS(Flag1, Integer1, Integer2, Integer3, Integer4, RushLife, RushUnlocks, JumpOffs,
             JumpedOff, Text, RushLifeCap)
};

// The achievement, behaviour and zero-price purchase records stop at the first field that fails,
// as every other record does, and say so: reading on past it would hand a handler defaults, or
// the bytes of the next field, as a record that arrived whole. Their writers write every field,
// so peers send them whole.

/// The state of one achievement.
struct ZEKCOMMON_API AccountAchievementData {
  ZEK_RECORD(AccountAchievementData)

  void Reset() { *this = {}; }

  std::int32_t Integer1 = -1;
  bool Flag1 = false;
  std::int32_t AchievementNumber = 0, Integer2 = 1;
  bool Flag2 = false, Flag3 = false;
  zek::WideString Text1;
  /// The target to reach, and the reward for it.
  std::int32_t Integer3 = 0, Integer4 = 0;
  std::int32_t Integer5 = -1, Integer6 = -1, Integer7 = 0;
  zek::WideString Text2, Text3;
  bool Flag4 = false, Flag5 = false;
  std::int32_t Integer8 = 0, Integer9 = 0, Integer10 = -1;
  bool Flag6 = false;
  ZEK_FIELDS(Integer1, Flag1, AchievementNumber, Integer2, Flag2, Flag3, Text1, Integer3, Integer4,
             Integer5, Integer6, Integer7, Text2, Text3, Flag4, Flag5, Integer8, Integer9,
             Integer10, Flag6)
};

/// How one kind of behaviour is counted and rewarded.
struct ZEKCOMMON_API AccountBehaviourData {
  ZEK_RECORD(AccountBehaviourData)

  void Reset() { *this = {}; }

  std::int32_t Integer1 = -1, BehaviourNumber = -1;
  /// The most units that count, the least reward, and the points for each unit.
  std::int32_t Integer2 = -1, Integer3 = -1, Integer4 = 0;
  std::int32_t Integer5 = 0;
  bool Flag = false;
  ZEK_FIELDS(Integer1, BehaviourNumber, Integer2, Integer3, Integer4, Integer5, Flag)
};

/// A player's zero-price purchase.
struct ZEKCOMMON_API AccountVuzeDariRadData {
  ZEK_RECORD(AccountVuzeDariRadData)

  void Reset() { *this = {}; }

  zek::WideString Text1, Text2, Text3, Text4, Text5, Text6;
  std::int32_t Integer1 = 0, Integer2 = 0;
  ZEK_FIELDS(Text1, Text2, Text3, Integer1, Integer2, Text4, Text5, Text6)
};
