#pragma once

#include <optional>

#include "corvane/Object.h"

namespace Corvane {

/// What a pawn is doing, by the animation that it last started.
enum EPawnAction : int {
  PA_None = 0,
  PA_ReadyToBat = 1,
  PA_ReadyToPitch = 2,
  /// The swing itself, and the pose in which the batter watches the hit.
  PA_Swing = 3,
  PA_FollowThrough = 4,
  PA_Throw = 5,
  PA_CatcherCatch = 6,
  PA_FielderCatch = 7,
  PA_CatcherRest = 8,
  PA_Run = 9,
  PA_RunBackwards = 10,
  PA_Dive = 12,
  PA_FielderRest = 13,
};

namespace Anim {

inline constexpr auto kBatterIdle = L"QF_body_YD01_daiji_huangdong";
inline constexpr auto kSwing = L"QF_body_YD01_huichu";
inline constexpr auto kWatchHit = L"QF_body_YD01_ting_daiji";
inline constexpr auto kFollowThrough = L"QF_body_YD01_shouhui";

inline constexpr auto kPitcherIdle = L"QF_body_YD01_touqiu_daiji";
inline constexpr auto kThrowOverhand = L"QF_body_YD01_right_tou_shang";
inline constexpr auto kThrowUnderhand = L"QF_body_YD01_right_tou_xia";

inline constexpr auto kCatcherRest = L"QF_body_YD01_bushouID";
inline constexpr auto kFielderRest = L"QF_body_YD01_jieqiushouID";
inline constexpr auto kCatchLow = L"QF_body_YD01_jieqiushou_xia";
inline constexpr auto kReachUp = L"QF_body_YD01_jieqiushou_up2";
inline constexpr auto kDiveLeft = L"QF_body_YD01_jieqiushou_tiaopu_L";
inline constexpr auto kDiveRight = L"QF_body_YD01_jieqiushou_tiaopu_R";
inline constexpr auto kRaiseCatch = L"QF_body_YD01_jiuqiushou_zhanshi_1";
inline constexpr auto kHoldCatch = L"QF_body_YD01_jiuqiushou_zhanshi_2";

inline constexpr auto kRun = L"QF_body_YD01_Runs";
inline constexpr auto kRunHappily = L"QF_body_YD01_runs_happy";
inline constexpr auto kOpening = L"QF_body_YD01_kaichangID";

}  // namespace Anim

/// What an animation means for the pawn that plays it.
struct FAnimRule {
  const wchar_t* Name;
  /// Nothing leaves the pawn's action as it is.
  std::optional<EPawnAction> Action;
  /// What plays when it ends, or null.
  const wchar_t* Next = nullptr;
  /// Whether its end completes a catch.
  bool Catches = false;
};

/// Null for an animation without a rule.
const FAnimRule* FindAnimRule(FNameId animation);

/// Whether a pawn that is already doing this ignores a request to do it again.
bool IsContinuous(EPawnAction action);

}  // namespace Corvane
