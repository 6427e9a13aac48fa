#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/Library.h"
#include "support/VirtualSlots.h"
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
#include "zek/common/gameserver/PlayerCommands.h"
#include "zek/common/gameserver/SportSession.h"
#include "zek/common/gameserver/ZoneRelay.h"
#include "zek/common/ranking/MatchDetails.h"
#include "zek/common/ranking/MatchEventPacks.h"
#include "zek/common/ranking/RankingLines.h"
#include "zek/common/ranking/ScoreSubCommands.h"
#include "zek/common/social/SocialPlatform.h"

namespace {

using test::tableEntryOf;

template <class C>
std::ptrdiff_t writeSlot(auto* package) {
  return tableEntryOf(static_cast<bool (C::*)(decltype(package)) const>(&C::Write));
}

template <class C>
std::ptrdiff_t readSlot(auto* package) {
  return tableEntryOf(static_cast<bool (C::*)(decltype(package))>(&C::Read));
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
  const Slots game = {tableEntryOf(&FGameMusic::SetBetterScore), tableEntryOf(&FGameMusic::IsValid),
                      tableEntryOf(&FGameMusic::CaculateGameScore),
                      tableEntryOf(&FGameMusic::EvaluateGameScore)};
  EXPECT_EQ(game, (Slots{4, 5, 6, 7}));
  const Slots activity = {tableEntryOf(&FGameActivityChristmas::DealActivity),
                          tableEntryOf(&FGameActivityChristmas::ToString),
                          tableEntryOf(&FGameActivityChristmas::FromString),
                          tableEntryOf(&FGameActivityChristmas::CheckEnable),
                          tableEntryOf(&FGameActivityChristmas::DailyClear)};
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
  // The loaders take their text by a plain reference.
  EXPECT_SIGNATURE(AccountData, LoadTrainingFromString, void(AccountData::*)(WideString&));
  EXPECT_SIGNATURE(AccountData, LoadItemFromString, void(AccountData::*)(WideString&));
  EXPECT_SIGNATURE(AccountData, LoadMissionFromString, void(AccountData::*)(WideString&));
  EXPECT_SIGNATURE(AccountData, LoadGiftFromString, void(AccountData::*)(WideString&));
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
  EXPECT_SIGNATURE(AccountTravelData, SetAnalyVersion, void(AccountTravelData::*)(WideString&));
  EXPECT_SIGNATURE(AccountTravelData, LoadAttractDataFromString,
                   void(AccountTravelData::*)(WideString&));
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
  // Hosts derive their own commands from these two, and find the accessors there.
  EXPECT_SIGNATURE(CCmdPlatform, SetClientAddress, void(CCmdPlatform::*)(const zek::Uuid&));
  EXPECT_SIGNATURE(CCmdPlatform, SetAccountName, void(CCmdPlatform::*)(const WideString&));
  EXPECT_SIGNATURE(CCmdPlatform, GetClientAddress, zek::Uuid(CCmdPlatform::*)() const);
  EXPECT_SIGNATURE(CCmdPlatform, GetAccountName, WideString(CCmdPlatform::*)());
  EXPECT_SIGNATURE(CCmdSystem, SetClientAddress, void(CCmdSystem::*)(const zek::Uuid&));
  EXPECT_SIGNATURE(CCmdSystem, GetAccountName, WideString(CCmdSystem::*)());
  EXPECT_SIGNATURE(AccountMatchRankData, operator==,
                   bool(AccountMatchRankData::*)(const AccountMatchRankData&));
  EXPECT_SIGNATURE(MatchAwardsCodeInfo, operator==,
                   bool(MatchAwardsCodeInfo::*)(const MatchAwardsCodeInfo&));
  EXPECT_SIGNATURE(MatchTotalScoreRank, operator==,
                   bool(MatchTotalScoreRank::*)(const AccountMatchData&));
  EXPECT_SIGNATURE(CmdUpdateKinectGameReply, Write,
                   bool(CmdUpdateKinectGameReply::*)(CDataPackager*));
  EXPECT_SIGNATURE(CmdUpdateTrainGameMapReply, Write,
                   bool(CmdUpdateTrainGameMapReply::*)(CDataPackager*));
  // So do the two free functions that wrap a command into a relay.
  EXPECT_TRUE((std::is_same_v<decltype(&toCCmdGZ_clientToServer),
                              bool (*)(CCmdHead*, CCmdGZ_clientToServer*)>))
      << "toCCmdGZ_clientToServer";
  EXPECT_TRUE((std::is_same_v<decltype(&toCCmdGZ_serverToClient),
                              bool (*)(CCmdHead*, CCmdGZ_serverToClient*)>))
      << "toCCmdGZ_serverToClient";
  // The cool-down belongs to each of the two records itself, which have no base but the game's.
  EXPECT_SIGNATURE(FGameTraining, SetCDTimeByPlayTimes, void(FGameTraining::*)());
  EXPECT_SIGNATURE(FGameTraining, TickCD, void(FGameTraining::*)(float));
  EXPECT_SIGNATURE(FGameKinect, SetCDTimeByPlayTimes, void(FGameKinect::*)());
  EXPECT_SIGNATURE(FGameKinect, TickCD, void(FGameKinect::*)(float));
  EXPECT_SIGNATURE(FGameKinect, RemainingCoolDown, float FGameKinect::*);
#undef EXPECT_SIGNATURE
}

/// Hosts read and fill the members in place, at the offsets that their declarations give.
TEST(Members, LieInTheOrderThatHostsCompiledAgainst) {
  const auto inOrder = [](const auto&... members) {
    const std::vector<const void*> places = {&members...};
    return std::ranges::is_sorted(places, std::less<>()) &&
           std::ranges::adjacent_find(places) == places.end();
  };
  // The first integer travels before the first text, but is declared after it; the fifth
  // integer is declared where it travels.
  const CCmdGS_GamePlayer player;
  EXPECT_TRUE(inOrder(player.Text1, player.Integer1, player.Integer2, player.Integer3,
                      player.Integer4, player.Flag1, player.Flag2, player.Text2, player.Flag3,
                      player.Float1, player.Integer5, player.Equipment));
}

/// Callers that declare these members themselves find them in the library, where an inline
/// definition would leave them out.
TEST(Members, AreInTheLibraryUnderTheNamesThatCallersLinkAgainst) {
  const platform::Library library(L"zekcommon");
  ASSERT_TRUE(library) << library.error();
  for (const char* name : {
           "_ZN20AccountMatchRankDataeqERKS_",
           "_ZNK17GameMatchSortInfoltERKS_",
           "_ZN19MatchAwardsCodeInfoeqERKS_",
           "_ZN19MatchTotalScoreRankeqERK16AccountMatchData",
           "_ZN24CmdUpdateKinectGameReply5WriteEP13CDataPackager",
           "_ZN26CmdUpdateTrainGameMapReply5WriteEP13CDataPackager",
           "_ZN18CCmdSocialPlatform13getVerifySeedEv",
           "_ZN18CCmdSocialPlatform13setVerifySeedEN3zek8String_TIwEE",
           "_ZNK18CCmdSocialPlatform12getPackIndexEv",
           "_ZN18CCmdSocialPlatform12setPackIndexEt",
           "_ZNK18CCmdSocialPlatform11getPackTypeEv",
           "_ZN18CCmdSocialPlatform11setPackTypeEt",
           "_ZN18CCmdSocialPlatform11getPackDataEv",
           "_ZN16CmdSocialSubPackC2Et",
           "_ZNK16CmdSocialSubPack11getPackTypeEv",
           "_ZN16CmdSocialSubPack11setPackTypeEt",
           "_ZN18cProfilingMaxValue7IsValidEv",
           "_ZN17AccountMatchData311IsJoinMatchEv",
           "_ZN11AccountData13AddNewbieFlagEi",
           "_ZN11AccountData13HasNewbieFlagEi",
           "_ZN11AccountData10AddGiftBoxE9FGameItem",
           "_ZN11AccountData17GetGiftBoxLeftDayEi",
           "_ZN11AccountData18CheckGiftOutOfDateEv",
           "_ZN11AccountData12ClearNewFlagEv",
           "_ZN11AccountData9OnLostVIPEv",
           "_ZN11AccountData21SaveStringFromMissionEv",
           "_ZN11AccountData21LoadMissionFromStringERN3zek8String_TIwEE",
           "_ZN11AccountData18SaveStringFromGiftEv",
           "_ZN11AccountData18LoadGiftFromStringERN3zek8String_TIwEE",
           "_ZN11AccountData17RecountEnergyTimeEv",
           "_ZN11AccountData16ResetTrainingMapEv",
           "_ZN11AccountData15ResetMissionMapEv",
           "_ZN11AccountData12ResetRushMapEv",
           "_ZN11AccountData13ResetMusicMapEv",
           "_ZN11AccountData13ResetBrainMapEv",
           "_ZN11AccountData12ResetCalorieEv",
           "_ZN11AccountData6UnLockEiii",
           "_ZN11AccountData10GetMissionEi",
           "_ZNK11CSportScore7getSizeEv",
           "_ZN12CCmdPlatform16SetClientAddressERKN3zek4UuidE",
           "_ZN12CCmdPlatform14SetAccountNameERKN3zek8String_TIwEE",
           "_ZNK12CCmdPlatform16GetClientAddressEv",
           "_ZN12CCmdPlatform14GetAccountNameEv",
           "_ZN10CCmdSystem16SetClientAddressERKN3zek4UuidE",
           "_ZN10CCmdSystem14SetAccountNameERKN3zek8String_TIwEE",
           "_ZNK10CCmdSystem16GetClientAddressEv",
           "_ZN10CCmdSystem14GetAccountNameEv",
       }) {
    EXPECT_TRUE(library.find<void()>(name)) << name;
  }
}

}  // namespace
