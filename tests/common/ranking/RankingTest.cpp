#include <gmock/gmock.h>

#include <memory>
#include <optional>

#include "common/Delivered.h"
#include "common/HandMade.h"
#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "zek/common/ranking/BoardGamePacks.h"
#include "zek/common/ranking/CombatPacks.h"
#include "zek/common/ranking/MatchEventPacks.h"
#include "zek/common/ranking/MatchPack.h"
#include "zek/common/ranking/RankingCommands.h"
#include "zek/common/ranking/ScoreSubCommands.h"
#include "zek/common/ranking/SportsMeetPacks.h"
#include "zek/common/ranking/TeamMatchPacks.h"

namespace {

using test::HandMade;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

HandMade newHead() {
  return HandMade().raw(test::kNewHead);
}

/// The rush line with numbers from `first` on, and texts named after it.
HandMade& rushLine(HandMade& bytes, int first) {
  // On the wire: rank, value1, value2, value3, text2, text3, text1.
  return bytes.i32(first).i32(first + 1).i32(first + 2).i32(first + 3).text(u"2").text(u"3").text(
      first % 2 ? u"odd" : u"even");
}

HandMade rushReply(int announcedLines, int lines) {
  HandMade bytes = newHead();
  bytes.i32(2).i32(1).i32(3).i32(4).i32(5).real(1.5);
  rushLine(bytes, 10).text(u"rush").i32(announcedLines);
  bytes.times(101, [](HandMade& table, int index) { table.i32(1000 + index); });
  return bytes.times(lines, [](HandMade& line, int index) { rushLine(line, 20 + 10 * index); });
}

std::optional<CCmdReplySortRush> analysedRush(const test::Bytes& payload) {
  return test::delivered<CCmdReplySortRush, CCmdReplySortRush::CCmdReplySortRush_Process>(payload);
}

TEST(RankingCommands, ReadTheRushRankingAsPeersSendIt) {
  const HandMade bytes = rushReply(3, 3);
  const std::optional<CCmdReplySortRush> rush = analysedRush(bytes.bytes());
  ASSERT_TRUE(rush);
  EXPECT_EQ(rush->value1, 1);
  EXPECT_EQ(rush->value2, 2);
  EXPECT_EQ(rush->value5, 5);
  EXPECT_EQ(rush->number, 1.5f);
  EXPECT_EQ(rush->text, L"rush");
  EXPECT_EQ(rush->line.rank, 10);
  EXPECT_EQ(rush->line.value3, 13);
  EXPECT_EQ(rush->line.text1, L"even");
  EXPECT_EQ(rush->line.text2, L"2");
  EXPECT_EQ(rush->table[0], 1000);
  EXPECT_EQ(rush->table[100], 1100);
  EXPECT_THAT(rush->lines,
              ElementsAre(Field(&GameRushSortInfo::rank, 20), Field(&GameRushSortInfo::rank, 30),
                          Field(&GameRushSortInfo::rank, 40)));
  EXPECT_EQ(test::written(*rush), bytes.hex());
}

TEST(RankingCommands, RefuseARushRankingThatIsNotExactlyRight) {
  EXPECT_EQ(test::fromHex(test::written(CCmdReplySortRush())).size(), 478u);

  test::LogCapture log;
  test::Bytes longer = rushReply(3, 3).bytes();
  longer.push_back(0);
  EXPECT_FALSE(analysedRush(longer));
  EXPECT_FALSE(analysedRush(rushReply(4, 3).bytes()));
  EXPECT_THAT(log.messages(), ElementsAre("指令(0x104f)解析出错", "指令(0x104f)解析出错"));
}

TEST(MatchPack, CarriesASubPacketAfterItsTypeParameterAndSize) {
  CCmdMatchPackRequest wrapper;
  wrapper.packType = 7;
  MatchPack_PlayerList_Request request;
  request.Value1 = 1;
  request.Value2 = 2;
  ASSERT_TRUE(request.Write(&wrapper.packager));
  const std::string sent = newHead().i32(7).i32(0).i32(8).i32(1).i32(2).hex();
  test::expectWireForm(wrapper, sent);

  // Reading the sub-packet out changes nothing that is sent.
  CCmdMatchPackRequest received;
  ASSERT_TRUE(test::readsWhole(received, sent));
  MatchPack_PlayerList_Request unpacked;
  ASSERT_TRUE(unpacked.Read(&received.packager));
  EXPECT_EQ(unpacked.Value2, 2);
  EXPECT_EQ(test::written(received), sent);

  // A large sub-packet lives on the heap; a copy keeps its own.
  auto large = std::make_unique<CCmdMatchPackReply>();
  const test::Bytes filler(70'000, 0x5A);
  ASSERT_TRUE(large->packager.Write(filler.data(), static_cast<int>(filler.size())));
  CCmdMatchPackReply copy = *large;
  const std::string sentLarge = test::written(*large);
  large.reset();
  EXPECT_EQ(test::written(copy), sentLarge);
  CCmdMatchPackReply receivedLarge;
  ASSERT_TRUE(test::readsWhole(receivedLarge, sentLarge));
  EXPECT_EQ(test::payloadOf(receivedLarge.packager), filler);
}

TEST(MatchRecords, HaveTheSizesOfTheirFixedFields) {
  EXPECT_EQ(test::fromHex(test::written(MatchData())).size(), 268u);
  EXPECT_EQ(test::fromHex(test::written(MatchPackType_LotteryAllNum())).size(), 307u);
  EXPECT_EQ(test::fromHex(test::written(Match4Pack_SportRank_Reply())).size(), 597u);
  EXPECT_EQ(test::fromHex(test::written(CombatRankData_Pack_Reply())).size(), 759u);
}

TEST(MatchRecords, SendTheLotteryWithCountsThatNobodyHeeds) {
  MatchPackType_LotteryAllNum lottery;
  lottery.Text = L"t";
  lottery.Table1[4][0] = 1;
  lottery.Table2[0][4] = 2;
  lottery.Value1 = 3;
  lottery.Values1[1] = 4;
  lottery.Texts2[4] = L"x";
  lottery.Values3[0] = 5;
  lottery.Value2 = 6;
  HandMade bytes;
  bytes.i32(25).times(25, [](HandMade& cell, int index) { cell.i32(index == 20 ? 1 : 0); });
  bytes.i32(25).times(25, [](HandMade& cell, int index) { cell.i32(index == 4 ? 2 : 0); });
  bytes.i32(5).raw("00000000 00000004 00000000 00000000 00000000");
  bytes.i32(5).raw("00 00 00 00 00").i32(5).raw("00 00 00 00 01 7800");
  bytes.i32(5).times(5, [](HandMade& cell, int) { cell.i32(0); });
  bytes.i32(5).i32(5).times(4, [](HandMade& cell, int) { cell.i32(0); });
  bytes.text(u"t").i32(3).i32(6);
  test::expectWireForm(lottery, bytes.hex());

  // Whatever count arrives, five entries follow.
  test::Bytes otherCount = bytes.bytes();
  otherCount[2 * (4 + 100) + 3] = 3;
  MatchPackType_LotteryAllNum read;
  ASSERT_TRUE(test::readsWhole(read, test::toHex(otherCount)));
  EXPECT_EQ(read.Values1[1], 4);
  EXPECT_EQ(read.Value2, 6);
}

TEST(MatchRecords, InterleaveTheRankingTablesAndKeepWithinThem) {
  CombatRankData_Pack_Reply ranking;
  ranking.Value = 9;
  ranking.Table1[5][4].Integer1 = 1;
  ranking.Table2[0][1].Text1 = L"b";
  ranking.Table3[1][2].Integer2 = 3;
  HandMade bytes;
  bytes.raw("00000000 00000000 00000000 00000000 00 000000000000000000 000000000000000000");
  bytes.raw("00 00 00000000 00000000").i32(9).i32(6).i32(5);
  bytes.times(30, [](HandMade& place, int index) {
    const int row = index / 5, column = index % 5;
    place.text(u"").i32(row == 5 && column == 4 ? 1 : 0).i32(0);
    place.text(row == 0 && column == 1 ? u"b" : u"").i32(0).i32(0);
    if (column < 3) place.text(u"").i32(0).i32(row == 1 && column == 2 ? 3 : 0);
  });
  test::expectWireForm(ranking, bytes.hex());

  // A smaller rectangle is read as far as it goes; a larger one is refused.
  CombatRankData_Pack_Reply small;
  const std::string head = bytes.hex().substr(0, std::size_t{49} * 3);
  EXPECT_TRUE(test::readsWhole(small, head + HandMade()
                                                 .i32(1)
                                                 .i32(1)
                                                 .raw("00 00000004 00000000 "
                                                      "00 00000000 00000000 "
                                                      "00 00000000 00000000")
                                                 .hex()));
  EXPECT_EQ(small.Table1[0][0].Integer1, 4);
  HandMade tooManyRows = HandMade().i32(7).i32(5);
  tooManyRows.times(7 * 5, [](HandMade& place, int index) {
    place.times(index % 5 < 3 ? 3 : 2,
                [](HandMade& line, int) { line.raw("00 00000000 00000000"); });
  });
  EXPECT_FALSE(test::readsWhole(small, head + tooManyRows.hex()));
}

TEST(MatchPacks, SendTheirMembersInThePeersOrder) {
  MatchPack_HearthmoorCheckGameResult_Request check;
  check.Text = L"c";
  check.Value1 = 1;
  check.Value2 = 2;
  check.Value3 = 3;
  test::expectWireForm(check, HandMade().text(u"c").i32(2).i32(1).u8(3).hex());

  MatchPackType_LotteryRevealer revealer;
  revealer.Value1 = 1;
  revealer.Value4 = 4;
  revealer.Values1 = {5};
  revealer.Values2 = {6};
  revealer.Values3 = {7, 8};
  revealer.Texts = {L"s"};
  test::expectWireForm(revealer, HandMade()
                                     .i32(1)
                                     .i32(5)
                                     .i32(1)
                                     .text(u"s")
                                     .i32(2)
                                     .i32(7)
                                     .i32(8)
                                     .i32(1)
                                     .i32(6)
                                     .i32(1)
                                     .i32(0)
                                     .i32(0)
                                     .i32(4)
                                     .hex());

  // The first list on the wire is the second one declared.
  Match4Pack_CheckHstryRec_Reply history;
  const HandMade record = HandMade().text(u"").text(u"").u8(1).text(u"").i32(0);
  HandMade bytes = HandMade().text(u"a").text(u"b").i32(2);
  bytes.raw(record.hex()).raw(record.hex()).i32(1).raw(record.hex());
  test::expectWireForm(history, HandMade().text(u"").text(u"").i32(0).i32(0).hex());
  ASSERT_TRUE(test::readsWhole(history, bytes.hex()));
  EXPECT_EQ(history.History2.size(), 2u);
  EXPECT_EQ(history.History1.size(), 1u);
  EXPECT_TRUE(history.History1[0].Flag);
}

TEST(MatchPacks, ReadListsAsTheirPeersExpect) {
  // The schedule's end needs its number, and empties its list before it; the list may be missing.
  MatchPack_FinishSchedule_Request finish;
  finish.Texts = {zek::WideString(L"old")};
  EXPECT_FALSE(test::readsWhole(finish, ""));
  EXPECT_THAT(finish.Texts, IsEmpty());
  finish.Texts = {zek::WideString(L"old")};
  EXPECT_TRUE(test::readsWhole(finish, "00000001"));
  EXPECT_THAT(finish.Texts, IsEmpty());

  // Team awards append; the player list is replaced.
  MatchPack_TeamAwards_Reply awards;
  awards.Values = {1};
  ASSERT_TRUE(test::readsWhole(awards, "00000000 00000000 00000000 00000001 00000002"));
  EXPECT_THAT(awards.Values, ElementsAre(1, 2));

  // A cut third line leaves two lines and fails.
  MatchPackType_QueryTeamRank_Reply teams;
  const std::string line = HandMade().i32(1).text(u"").i32(2).i32(3).raw("00 00 00").hex();
  EXPECT_FALSE(test::readsWhole(teams, HandMade().i32(3).raw(line).raw(line).i32(1).hex()));
  EXPECT_EQ(teams.Lines.size(), 2u);
  // The lines go before the count is read, so a reply without one keeps none of them.
  EXPECT_FALSE(test::readsWhole(teams, ""));
  EXPECT_THAT(teams.Lines, IsEmpty());

  // Every member left without a value by the peers is zero here.
  EXPECT_EQ(test::written(MatchPack_NotEnoughStockReply()),
            test::hex("00000000 00000000 00000000"));
  EXPECT_EQ(test::written(TeamMatchRankData()),
            HandMade().i32(0).text(u"").i32(0).i32(0).raw("00 00 00").hex());
}

TEST(RankingLines, RankByKeyThenByTheEarlierTime) {
  GameKinectSortInfo high, low;
  high.sortKey = 10;
  low.sortKey = 5;
  EXPECT_TRUE(high > low);
  EXPECT_FALSE(low > high);

  GameMatchSortInfo matchHigh, matchLow;
  matchHigh.sortKey = 10;
  matchLow.sortKey = 5;
  EXPECT_TRUE(matchLow > matchHigh);
  EXPECT_TRUE(matchHigh < matchLow);

  GameKinectSortInfo nine, ten;
  nine.timeText = L"2020-2-9 09:00:00";
  ten.timeText = L"2020-2-9 10:00:00";
  EXPECT_TRUE(nine > ten);
  EXPECT_FALSE(ten > nine);
  EXPECT_FALSE(nine > nine);

  AccountSortInfo first, second;
  first.sortKey3 = 2;
  first.timeText = ten.timeText;
  second.sortKey3 = 1;
  second.timeText = nine.timeText;
  EXPECT_TRUE(first > second);
}

TEST(RankingLines, ExchangeEverythingButTheirRanks) {
  GameCalorieSortInfo a, b;
  a.rank = 1;
  a.value1 = 100;
  a.text1 = L"a";
  b.rank = 2;
  b.value1 = 200;
  b.text1 = L"b";
  GameCalorieSortInfo::Exchange(a, b);
  EXPECT_EQ(a.rank, 1);
  EXPECT_EQ(a.value1, 200);
  EXPECT_EQ(a.text1, L"b");
  EXPECT_EQ(b.rank, 2);
  EXPECT_EQ(b.text1, L"a");
  GameCalorieSortInfo::Exchange(a, a);
  EXPECT_EQ(a.text1, L"b");
}

TEST(ScoreSubCommands, CarryTheirTrainingRecordsByGameId) {
  FGameTraining first, later;
  first.GameId = later.GameId = 3;
  later.PlayCount = 7;
  CmdDropScoreNotVIPReply reply;
  const std::string twice = "01 00000002 " + test::written<CDataPackager>(first) + " " +
                            test::written<CDataPackager>(later);
  ASSERT_TRUE(test::readsWhole<CDataPackager>(reply, twice));
  ASSERT_EQ(reply.trainings.size(), 1u);
  EXPECT_EQ(reply.trainings[3].PlayCount, 7);
  // The records are emptied before their count, so a package that ends there leaves none.
  EXPECT_FALSE(test::readsWhole<CDataPackager>(reply, "01"));
  EXPECT_THAT(reply.trainings, IsEmpty());
  // A record cut short fails the read of either reply, rather than letting it pass for whole.
  test::Bytes cut = test::fromHex(test::written<CDataPackager>(later));
  cut.pop_back();
  EXPECT_FALSE(test::readsWhole<CDataPackager>(reply, "01 00000001 " + test::toHex(cut)));
  CmdUpdateTrainGameMapReply update;
  EXPECT_FALSE(test::readsWhole<CDataPackager>(update, "00000001 " + test::toHex(cut)));
  EXPECT_TRUE(
      test::readsWhole<CDataPackager>(update, "00000001 " + test::written<CDataPackager>(later)));

  // The request's records do not travel, and reading it leaves them.
  CmdDropScoreNotVIPRequest request;
  request.trainings[3] = later;
  EXPECT_EQ(test::written<CDataPackager>(request), test::hex("00"));
  EXPECT_TRUE(test::readsWhole<CDataPackager>(request, "01"));
  EXPECT_EQ(request.trainings.size(), 1u);
}

TEST(MatchRecords, CompareOnlyWhatNamesTheLine) {
  AccountMatchRankData player, samePlayer;
  player.key = samePlayer.key = L"p";
  player.value = 1;
  samePlayer.text1 = L"other";
  EXPECT_TRUE(player == samePlayer);
  samePlayer.key = L"q";
  EXPECT_FALSE(player == samePlayer);

  MatchAwardsCodeInfo code, sameCode;
  code.Text1 = sameCode.Text1 = L"a";
  code.Text2 = sameCode.Text2 = L"b";
  EXPECT_TRUE(code == sameCode);
  sameCode.Value = 1;
  EXPECT_FALSE(code == sameCode);

  MatchTotalScoreRank line;
  line.Text1 = L"p";
  line.Text2 = L"x";
  line.Value1 = 3;
  AccountMatchData account;
  account.Text1 = L"p";
  account.Text2 = L"y";
  EXPECT_TRUE(line == account);
  account.Text1 = L"q";
  EXPECT_FALSE(line == account);
}

TEST(MatchPacks, WriteAlikeOnBothPackagers) {
  MatchPack_ExchangeStampReply reply;
  reply.Text = L"t";
  reply.Value3 = 3;
  reply.MatchData.Text2 = L"m";
  EXPECT_EQ(test::written<CDataPackager>(reply), test::written<CCmdPackager>(reply));

  // Only the command packager limits texts.
  reply.Text = zek::WideString(std::wstring(1001, L'x').c_str());
  const std::string bytes = test::written<CCmdPackager>(reply);
  MatchPack_ExchangeStampReply fromData, fromCommand;
  EXPECT_TRUE(test::readsWhole<CDataPackager>(fromData, bytes));
  EXPECT_FALSE(test::readsWhole<CCmdPackager>(fromCommand, bytes));
}

}  // namespace
