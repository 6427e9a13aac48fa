#include "pawn/Animations.h"

namespace Corvane {
namespace {

constexpr FAnimRule kRules[] = {
    {Anim::kBatterIdle, PA_ReadyToBat},
    {Anim::kSwing, PA_Swing},
    {Anim::kWatchHit, PA_Swing},
    {Anim::kFollowThrough, PA_FollowThrough, Anim::kBatterIdle},

    {Anim::kPitcherIdle, PA_ReadyToPitch},
    {Anim::kThrowOverhand, PA_Throw, Anim::kPitcherIdle},
    {Anim::kThrowUnderhand, std::nullopt, Anim::kPitcherIdle},

    {Anim::kCatcherRest, PA_CatcherRest},
    {L"QF_body_YD01_bushou_1", PA_CatcherCatch, Anim::kCatcherRest},
    {L"QF_body_YD01_bushou_2", PA_CatcherCatch, Anim::kCatcherRest},
    {L"QF_body_YD01_bushou_3", PA_CatcherCatch, Anim::kCatcherRest},

    {Anim::kFielderRest, PA_FielderRest},
    {Anim::kCatchLow, PA_FielderCatch, Anim::kRaiseCatch, true},
    {L"QF_body_YD01_jieqiushou_jie_L", PA_FielderCatch, Anim::kRaiseCatch, true},
    {L"QF_body_YD01_jieqiushou_jie_R", PA_FielderCatch, Anim::kRaiseCatch, true},
    {L"QF_body_YD01_jieqiushou_up1", PA_FielderCatch, Anim::kReachUp},
    {Anim::kReachUp, PA_FielderCatch},
    {L"QF_body_YD01_jieqiushou_up3", PA_FielderCatch, Anim::kRaiseCatch, true},
    {Anim::kRaiseCatch, PA_FielderCatch, Anim::kHoldCatch},
    {Anim::kHoldCatch, PA_FielderCatch},
    {Anim::kDiveLeft, PA_Dive},
    {Anim::kDiveRight, PA_Dive},
    {L"QF_body_YD01_jiuqiushou_tiaojie", PA_Dive, nullptr, true},

    {Anim::kRun, PA_Run},
    {Anim::kRunHappily, PA_Run},
    {L"QF_body_YD01_daopao", PA_RunBackwards},
};

}  // namespace

const FAnimRule* FindAnimRule(FNameId animation) {
  for (const FAnimRule& rule : kRules) {
    if (FNameHash::Find(rule.Name) == animation) return &rule;
  }
  return nullptr;
}

bool IsContinuous(EPawnAction action) {
  return action == PA_CatcherCatch || action == PA_Run || action == PA_RunBackwards ||
         action == PA_Dive || action == PA_FielderRest;
}

}  // namespace Corvane
