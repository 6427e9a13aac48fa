#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "zek/common/account/AccountData.h"
#include "zek/common/account/AccountGlobalData.h"
#include "zek/common/account/AccountTravelData.h"
#include "zek/common/account/FeatureRecords.h"
#include "zek/common/account/GameActivity.h"
#include "zek/common/account/GameItem.h"
#include "zek/common/account/GameProgress.h"
#include "zek/common/account/GameShop.h"
#include "zek/common/account/MatchRecords.h"
#include "zek/common/commerce/Profiling.h"
#include "zek/common/commerce/ShopPayloads.h"
#include "zek/common/gameserver/SportSession.h"
#include "zek/common/ranking/MatchEventPacks.h"
#include "zek/common/social/SocialPlatform.h"

namespace {

/// The place of a virtual function in its class's table, from a pointer to it as the compiler lays
/// that out on every target: one more than the byte offset of the slot. -1 for one that is not
/// virtual.
template <class Function>
std::ptrdiff_t slotOf(Function function) {
  static_assert(std::is_member_function_pointer_v<Function>);
  std::uintptr_t first = 0;
  std::memcpy(&first, &function, sizeof first);
  if ((first & 1) == 0) return -1;
  return static_cast<std::ptrdiff_t>((first - 1) / sizeof(void*));
}

template <class C>
std::ptrdiff_t writeSlot(auto* package) {
  return slotOf(static_cast<bool (C::*)(decltype(package)) const>(&C::Write));
}

template <class C>
std::ptrdiff_t readSlot(auto* package) {
  return slotOf(static_cast<bool (C::*)(decltype(package))>(&C::Read));
}

/// The slots of the two writers and then the two readers, the command packager's first.
template <class C>
std::vector<std::ptrdiff_t> recordSlots() {
  CCmdPackager* command = nullptr;
  CDataPackager* data = nullptr;
  return {writeSlot<C>(command), writeSlot<C>(data), readSlot<C>(command), readSlot<C>(data)};
}

using Slots = std::vector<std::ptrdiff_t>;

TEST(VirtualRecords, KeepTheSlotsThatCallersCompiledAgainst) {
  // Read through the subclasses that override them, which must keep their base's slots.
  EXPECT_EQ(recordSlots<FGameObject>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FGameMusic>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FGameKinect>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FAttractData>(), (Slots{0, 1, 2, 3}));
  EXPECT_EQ(recordSlots<FGameActivityChristmas>(), (Slots{0, 1, 2, 3}));
  // And the functions after them.
  const Slots game = {slotOf(&FGameMusic::SetBetterScore), slotOf(&FGameMusic::IsValid),
                      slotOf(&FGameMusic::CaculateGameScore),
                      slotOf(&FGameMusic::EvaluateGameScore)};
  EXPECT_EQ(game, (Slots{4, 5, 6, 7}));
  const Slots activity = {
      slotOf(&FGameActivityChristmas::DealActivity), slotOf(&FGameActivityChristmas::ToString),
      slotOf(&FGameActivityChristmas::FromString), slotOf(&FGameActivityChristmas::CheckEnable),
      slotOf(&FGameActivityChristmas::DailyClear)};
  EXPECT_EQ(activity, (Slots{4, 5, 6, 7, 8}));

  // Peers of this one put the data packager's first.
  EXPECT_EQ(recordSlots<MatchPack_ExchangeStampReply>(), (Slots{1, 0, 3, 2}));
}

/// Callers link against these members as they are, so that a `const` more or less is another one.
TEST(Members, HaveTheSignaturesThatCallersLinkAgainst) {
  using zek::WideString;
#define EXPECT_SIGNATURE(Class, Name, ...) \
  EXPECT_TRUE((std::is_same_v<decltype(&Class::Name), __VA_ARGS__>)) << #Class "::" #Name
  EXPECT_SIGNATURE(AccountData, HasNewbieFlag, bool(AccountData::*)(int));
  EXPECT_SIGNATURE(AccountData, GetGiftBoxLeftDay, int(AccountData::*)(int));
  EXPECT_SIGNATURE(AccountData, GetItemNum, int(AccountData::*)(WideString));
  EXPECT_SIGNATURE(AccountData, SaveStringFromGift, WideString(AccountData::*)());
  EXPECT_SIGNATURE(AccountData, SaveStringFromItem, WideString(AccountData::*)());
  EXPECT_SIGNATURE(AccountData, SaveStringFromMission, WideString(AccountData::*)());
  EXPECT_SIGNATURE(AccountGlobalData, IsDiamondVIP, bool(AccountGlobalData::*)());
  EXPECT_SIGNATURE(AccountGlobalData, GetLastServerID, int(AccountGlobalData::*)());
  EXPECT_SIGNATURE(AccountGlobalData, ConvertLastServerListToString,
                   WideString(AccountGlobalData::*)());
  EXPECT_SIGNATURE(AccountHomeData, GetIsJumpOff, bool(AccountHomeData::*)());
  EXPECT_SIGNATURE(AccountHomeData, GetTotalRushLife, int(AccountHomeData::*)());
  EXPECT_SIGNATURE(AccountHomeData, GetHomeJumpOffCostDiamond, int(AccountHomeData::*)());
  EXPECT_SIGNATURE(AccountHomeData, GetHomeRushUnlockPrice, int(AccountHomeData::*)());
  EXPECT_SIGNATURE(AccountTravelData, IsReaded, bool(AccountTravelData::*)());
  EXPECT_SIGNATURE(AccountTravelData, IsValid, bool(AccountTravelData::*)());
  EXPECT_SIGNATURE(AccountTravelData, getCurVehicle, int(AccountTravelData::*)());
  EXPECT_SIGNATURE(AccountTravelData, getIsUnlockedValue, int(AccountTravelData::*)(int));
  EXPECT_SIGNATURE(AccountTravelData, getTaskLevelValue, int(AccountTravelData::*)(int));
  EXPECT_SIGNATURE(AccountTravelData, SaveStringFromAttractData,
                   WideString(AccountTravelData::*)());
  EXPECT_SIGNATURE(AccountTravelData, getStringFromAnalyVersion,
                   WideString(AccountTravelData::*)(WideString&));
  EXPECT_SIGNATURE(FAttractData, IsValid, bool(FAttractData::*)());
  EXPECT_SIGNATURE(AccountMatchData3, GetTotalGameScore, int(AccountMatchData3::*)());
  EXPECT_SIGNATURE(AccountMatchData3, IsJoinMatch, bool(AccountMatchData3::*)());
  EXPECT_SIGNATURE(FGameTrade, GetMainType, WideString(FGameTrade::*)());
  EXPECT_SIGNATURE(FGameItem, IsValid, bool(FGameItem::*)());
  EXPECT_SIGNATURE(CSportScore, getTotalScore, int(CSportScore::*)());
  EXPECT_SIGNATURE(CSportScore, getSize, int(CSportScore::*)() const);
  EXPECT_SIGNATURE(CCmdSocialPlatform, getVerifySeed, WideString(CCmdSocialPlatform::*)());
  EXPECT_SIGNATURE(FBigTableItem, IsHaveSku, bool(FBigTableItem::*)());
  EXPECT_SIGNATURE(cProfilingMaxValue, IsValid, bool(cProfilingMaxValue::*)());
  EXPECT_SIGNATURE(CCmdHead, GetClientIndex, std::uint16_t(CCmdHead::*)());
  EXPECT_SIGNATURE(CCmdHead, GetID, std::uint16_t(CCmdHead::*)() const);
  // The cool-down belongs to each of the two records itself, which have no base but the game's.
  EXPECT_SIGNATURE(FGameTraining, SetCDTimeByPlayTimes, void(FGameTraining::*)());
  EXPECT_SIGNATURE(FGameTraining, TickCD, void(FGameTraining::*)(float));
  EXPECT_SIGNATURE(FGameKinect, SetCDTimeByPlayTimes, void(FGameKinect::*)());
  EXPECT_SIGNATURE(FGameKinect, TickCD, void(FGameKinect::*)(float));
  EXPECT_SIGNATURE(FGameKinect, RemainingCoolDown, float FGameKinect::*);
#undef EXPECT_SIGNATURE
}

}  // namespace
