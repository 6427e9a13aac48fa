#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/Payload.h"
#include "common/WireCatalogue.h"
#include "core_support/LogCapture.h"
#include "platform/Format.h"

namespace {

using test::Bytes;

/// The one type that cannot read what a new one writes, since it insists on data.
constexpr std::string_view kRefusesItsDefault = "CCmdVoidDataReply";

/// The types whose payload peers may cut short.
const std::set<std::string_view> kTolerateEarlyEnd = {
    "CCmdGZ_SetGameUse",
    "CCmdMailReceiveReply",
    "CCmdProfilerUsage",
    "CCmdReplySortRush",
    "CCmdStepzoEndGameReply",
    "CmdAvatarBuyDataReply",
    "CmdAvatarBuyDataRequest",
    "CmdAvatarLoadDataReply",
    "CmdAvatarSaveDataRequest",
    "CmdProfilingPack_GetMaxValues",
    "CmdProfilingPack_SubmitMaxValues",
    "CmdShopListReply",
    "CmdVuzedariradBuyListReply",
    "CombatPack_OrderRecord_Reply",
    "CombatPack_TicketGoodConfig_Reply",
    "CombatRankData_Pack_Reply",
    "FGameShop",
    "HomePack_GetPlayerList_Reply",
    "HomePack_PlayerNumList_Reply",
    "InPurchasePack_GetFCodeList_Reply",
    "Match4Pack_CheckHstryRec_Reply",
    "Match4Pack_OrderRecord_Reply",
    "Match4Pack_SportRank_Reply",
    "Match4Pack_TicketGoodConfig_Reply",
    "MatchPackType_QuerySchedule_Reply",
    "MatchPackType_QueryTotalScoreRank_Reply",
    "MatchPack_FinalLottery_Reply",
    "MatchPack_FinishSchedule_Request",
    "MatchPack_PlayerList_Reply",
    "MatchPack_TeamAwards_Reply",
};

/// Every length below `size`, but only both ends of a very long payload.
std::vector<std::size_t> shorterLengths(std::size_t size) {
  constexpr std::size_t kEnd = 600;
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length < size; ++length) {
    if (length < kEnd || size - length < kEnd) lengths.push_back(length);
  }
  return lengths;
}

Bytes newPayloadOf(std::string_view name) {
  return std::ranges::find(test::allWireForms(), name, &test::WireForm::name)->writeNew();
}

TEST(EveryType, ReadsBackWhatItWrote) {
  for (const test::WireForm& form : test::allWireForms()) {
    if (form.name == kRefusesItsDefault) continue;
    const Bytes payload = form.writeNew();
    Bytes rewritten;
    EXPECT_TRUE(form.read(payload, &rewritten)) << form.name;
    EXPECT_EQ(rewritten, payload) << form.name;
  }
}

TEST(EveryRecord, WritesTheSameBytesIntoBothPackagers) {
  std::map<std::string_view, std::vector<Bytes>> forms;
  for (const test::WireForm& form : test::allWireForms()) {
    forms[form.name].push_back(form.writeNew());
  }
  for (const auto& [name, payloads] : forms) {
    EXPECT_THAT(payloads, testing::Each(payloads.front())) << name;
  }
}

TEST(EveryType, RefusesACutPayloadUnlessPeersSendOne) {
  for (const test::WireForm& form : test::allWireForms()) {
    const Bytes payload = form.writeNew();
    const bool readsOne =
        std::ranges::any_of(shorterLengths(payload.size()), [&](std::size_t length) {
          return form.read({payload.data(), length}, nullptr);
        });
    EXPECT_EQ(readsOne, kTolerateEarlyEnd.contains(form.name)) << form.name;
  }
}

TEST(EveryType, MakesNothingOutOfAHugeCount) {
  const Bytes huge = test::fromHex("7FFFFFFF");
  for (const test::WireForm& form : test::allWireForms()) {
    const Bytes payload = form.writeNew();
    for (const std::size_t offset : shorterLengths(std::max<std::size_t>(payload.size(), 3) - 3)) {
      Bytes hostile = payload;
      std::ranges::copy(huge, hostile.begin() + static_cast<std::ptrdiff_t>(offset));
      Bytes rewritten;
      form.read(hostile, &rewritten);
      ASSERT_LE(rewritten.size(), 2 * payload.size() + 64) << form.name << " at " << offset;
    }
  }
}

TEST(SomeTypes, ReadWhatPeersSendThemShortAndTheirHandlersTakeIt) {
  const std::string setGameUse = std::string(test::kNewHead) + std::string(32, '0');
  const struct {
    std::string_view name;
    std::string payload;
    bool reads;
  } cases[] = {
      // A zero-price purchase cut short is refused, as the other records of a player are.
      {"AccountVuzeDariRadData", "", false},
      {"AccountVuzeDariRadData", "01 6100 00000001", false},
      // A player list ends where the payload does, whatever its count said.
      {"CCmdGZ_SetGameUse", setGameUse + "00000002", true},
      {"CCmdGZ_SetGameUse", setGameUse + "00000000", true},
      {"CCmdGZ_SetGameUse", setGameUse, true},
      // But the game's id must be there.
      {"CCmdGZ_SetGameUse", std::string(test::kNewHead), false},
  };
  for (const auto& c : cases) {
    const Bytes payload = test::fromHex(c.payload);
    for (const test::WireForm& form : test::allWireForms()) {
      if (form.name == c.name) {
        EXPECT_EQ(form.read(payload, nullptr), c.reads) << c.payload;
      }
    }
    const auto command = std::ranges::find(test::allCommands(), c.name, &test::CommandType::name);
    if (command == test::allCommands().end()) continue;
    CCmdPackager package = test::packageOf(payload);
    package.SetCmdID(command->id);
    test::LogCapture log;
    EXPECT_EQ(command->process(
                  &package, [](CCmdHead*, platform::UserWord, platform::UserWord) {}, 0, 0),
              c.reads)
        << c.payload;
  }
}

TEST(EveryCommand, ReachesItsCallbackOnlyWhenItIsExactlyRight) {
  const auto count = [](CCmdHead*, platform::UserWord calls, platform::UserWord) {
    ++*reinterpret_cast<int*>(calls);
  };
  test::LogCapture log;
  std::vector<std::string> expectedLines;
  for (const test::CommandType& type : test::allCommands()) {
    if (type.name == kRefusesItsDefault) continue;
    int calls = 0;
    const auto process = [&](int id, const Bytes& payload) {
      CCmdPackager package = test::packageOf(payload);
      package.SetCmdID(static_cast<std::uint16_t>(id));
      return type.process(&package, count, reinterpret_cast<platform::UserWord>(&calls), 0);
    };
    const Bytes payload = newPayloadOf(type.name);
    Bytes longer = payload;
    longer.push_back(0);
    Bytes newer = payload;
    // The head is not at the start of every command, but only zeros come before it.
    *std::ranges::find(newer, 2) = 3;

    EXPECT_TRUE(process(type.id, payload)) << type.name;
    EXPECT_FALSE(process(type.id + 1, payload)) << type.name;
    EXPECT_FALSE(process(type.id, longer)) << type.name;
    EXPECT_FALSE(process(type.id, newer)) << type.name;
    EXPECT_EQ(calls, 1) << type.name;
    expectedLines.insert(expectedLines.end(), 3, platform::format("指令(0x%04x)解析出错", type.id));
  }
  EXPECT_EQ(log.messages(), expectedLines);
}

}  // namespace
