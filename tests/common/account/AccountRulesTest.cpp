#include <gmock/gmock.h>

#include <functional>

#include "common/Payload.h"
#include "platform/Environment.h"
#include "support/Peer.h"
#include "zek/common/account/Account.h"
#include "zek/common/account/GameActivity.h"
#include "zek/common/account/GameShop.h"
#include "zek/core/MemoryStream.h"
#include "zek/core/Stream.h"
#include "zek/core/Time.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

zek::WideString timeFromNow(std::int64_t seconds) {
  return (zek::Time::now() + zek::TimeSpan(seconds)).convertToString(false);
}

template <class Packager, class T>
int sizeOf(const T& object) {
  Packager package;
  EXPECT_TRUE(object.Write(&package));
  return package.GetDataSize();
}

template <class T>
void expectSize(int size) {
  EXPECT_EQ(sizeOf<CCmdPackager>(T()), size) << typeid(T).name();
  EXPECT_EQ(sizeOf<CDataPackager>(T()), size) << typeid(T).name();
}

/// Reads a payload into `object`, and tells whether that succeeded.
template <class Packager = CCmdPackager, class T>
bool readInto(T& object, const std::string& hexText) {
  Packager package = test::packageOf<Packager>(hexText);
  return object.Read(&package);
}

TEST(AccountRecords, HaveTheirSizesWhenNew) {
  expectSize<FGameObject>(37);
  expectSize<FGameKinect>(89);
  expectSize<FGameTraining>(119);
  expectSize<AccountData>(180);
  expectSize<AccountGlobalData>(48);
  expectSize<AccountMatchData3>(279);
  expectSize<AccountCombatData>(58);
  expectSize<AccountBS4Data>(38);
}

TEST(AccountData, FilesWhatArrivesUnderTheKeysThatTravel) {
  AccountData account;
  FGameTraining seven, three;
  seven.GameId = 7;
  three.GameId = 3;
  account.TrainingRecords = {{7, seven}, {3, three}};
  account.SlotTimes = {{4, L"a"}, {9, L"b"}};
  const std::string payload = test::written(account);
  EXPECT_THAT(payload, testing::HasSubstr(test::hex("00000002 " + test::written(three) + " " +
                                                    test::written(seven))));

  AccountData read;
  read.SlotTimes = {{5, L"old"}};
  ASSERT_TRUE(test::readsWhole(read, payload));
  EXPECT_THAT(read.TrainingRecords, ElementsAre(Pair(3, testing::_), Pair(7, testing::_)));
  EXPECT_THAT(read.SlotTimes,
              ElementsAre(Pair(0, zek::WideString(L"a")), Pair(1, zek::WideString(L"b"))));
  EXPECT_EQ(test::written(read), payload);
}

TEST(AccountData, EmptiesAContainerBeforeItsCountIsRead) {
  CCmdPackager package;
  ASSERT_TRUE(AccountData().Write(&package));
  // A new record ends in five counts of 0.
  const test::Bytes payload = test::payloadOf(package);
  const auto cutBefore = [&](int counts) {
    return test::Bytes(payload.begin(), payload.end() - 4 * counts);
  };

  FGameItem kept;
  kept.Name = L"k";
  AccountData reused;
  reused.TrainingRecords[1] = FGameTraining();
  reused.SlotTimes[1] = L"s";
  reused.Items = {kept};
  reused.GiftBoxes = {kept};
  // Cut before the training records' count: they go, the containers after them stay.
  CCmdPackager beforeTraining = test::packageOf(cutBefore(5));
  EXPECT_FALSE(reused.Read(&beforeTraining));
  EXPECT_THAT(reused.TrainingRecords, IsEmpty());
  EXPECT_EQ(reused.SlotTimes.size(), 1u);
  EXPECT_EQ(reused.GiftBoxes.size(), 1u);
  // Cut right after the items' count of 0: the gift boxes go too.
  CCmdPackager beforeGiftBoxes = test::packageOf(cutBefore(1));
  EXPECT_FALSE(reused.Read(&beforeGiftBoxes));
  EXPECT_THAT(reused.Items, IsEmpty());
  EXPECT_THAT(reused.GiftBoxes, IsEmpty());
}

TEST(FGameShop, FilesTradesByNameAndMayArriveEmpty) {
  FGameShop shop;
  FGameTrade a, b, c;
  a.Name = L"a";
  b.Name = L"b";
  c.Name = L"c";
  shop.ShopTrades = {{L"b", b}, {L"a", a}, {L"x", c}};
  test::expectWireForm(shop, "00000000 00000003 " + test::written(a) + " " + test::written(b) +
                                 " " + test::written(c));
  ASSERT_TRUE(test::readsWhole(shop, test::written(shop)));
  EXPECT_THAT(shop.ShopTrades, ElementsAre(Pair(zek::WideString(L"a"), testing::_),
                                           Pair(zek::WideString(L"b"), testing::_),
                                           Pair(zek::WideString(L"c"), testing::_)));
  EXPECT_STREQ(shop.GetShopTradeByName(L"a")->GetMainType(), L"Undefine");
  EXPECT_EQ(shop.GetShopTradeByName(L"x"), nullptr);

  EXPECT_TRUE(readInto(shop, ""));
  EXPECT_THAT(shop.ShopTrades, IsEmpty());
  EXPECT_TRUE(readInto<CDataPackager>(shop, "00000000"));
  // A trade that is cut short is reported.
  EXPECT_FALSE(readInto(shop, "00000000 00000001 00000000 01 61 00"));

  // Both lists are emptied before anything is read, so a failure leaves none of the old trades;
  // and a trade empties its items before their count.
  shop.ShopTrades = {{L"a", a}};
  FInPurchaseGameTrade bought;
  bought.Items.resize(1);
  EXPECT_FALSE(readInto(shop, "00000001 00000000 01 61 00"));
  EXPECT_THAT(shop.ShopTrades, IsEmpty());
  EXPECT_FALSE(readInto(bought, ""));
  EXPECT_THAT(bought.Items, IsEmpty());
}

/// What a save ends with when no record keeps a time in the slots from 2 up.
const std::wstring kEmptySlots =
    L"|2_|3_|4_|5_|6_|7_|8_|9_|10_|11_|12_|13_|14_|15_|16_|17_|18_|19_";

TEST(AccountText, KeepsTrainingRecordsAndTheirSlots) {
  AccountData account;
  EXPECT_STREQ(account.SaveStringFromTraining(), L"");
  FGameTraining record;
  record.GameId = 3;
  record.BestScore = 87.9f;
  record.PlayCount = 2;
  record.CoolDown = 900;
  record.Integer2 = 1;
  FGameTraining invalid;
  invalid.GameId = 5;
  account.TrainingRecords = {{3, record}, {5, invalid}};
  zek::WideString saved = account.SaveStringFromTraining();
  EXPECT_STREQ(saved, (L"3|87|2|900|1_|0_2013-1-1 00:00:00|1_" + kEmptySlots).c_str());

  AccountData loaded;
  loaded.LoadTrainingFromString(saved);
  ASSERT_TRUE(loaded.TrainingRecords.contains(3));
  EXPECT_EQ(loaded.TrainingRecords[3].GameId, 3);
  EXPECT_THAT(loaded.SlotTimes, ElementsAre(Pair(1, zek::WideString(L"2013-1-1 00:00:00"))));
  // The record survives, but the load gives it no slot, so its time is not saved again.
  const std::wstring withoutTime = L"3|87|2|900|1_|0_|1_" + kEmptySlots;
  EXPECT_STREQ(loaded.SaveStringFromTraining(), withoutTime.c_str());
  AccountData copy;
  ASSERT_TRUE(test::readsWhole(copy, test::written(loaded)));
  EXPECT_STREQ(copy.SaveStringFromTraining(), withoutTime.c_str());

  // A slot past the twentieth is not saved.
  account.TrainingRecords[3].Integer2 = 20;
  EXPECT_STREQ(account.SaveStringFromTraining(), withoutTime.c_str());
}

TEST(AccountText, LoadsWhatItCanReadOfTrainingEntries) {
  AccountData account;
  const std::wstring longTime(100, L':');
  const std::wstring entries =
      L"12|-3|1|300|0_5|90|0|0|1__8|50_x:y|4_" + longTime + L"|6_4|1|2|3|1";
  zek::WideString text = entries.c_str();
  account.LoadTrainingFromString(text);
  EXPECT_STREQ(text, entries.c_str());
  ASSERT_THAT(account.TrainingRecords, ElementsAre(Pair(8, testing::_), Pair(12, testing::_)));
  const FGameTraining& twelve = account.TrainingRecords[12];
  EXPECT_EQ(twelve.BestScore, -3.0f);
  EXPECT_EQ(twelve.PlayCount, 1);
  EXPECT_EQ(twelve.CoolDown, 300);
  EXPECT_FALSE(twelve.Flag2);
  const FGameTraining& eight = account.TrainingRecords[8];
  EXPECT_EQ(eight.BestScore, 50.0f);
  EXPECT_EQ(eight.PlayCount, 0);
  EXPECT_EQ(eight.CoolDown, 0);
  EXPECT_TRUE(eight.Flag2);
  EXPECT_THAT(account.SlotTimes, ElementsAre(Pair(4, zek::WideString(L"x:y"))));
}

/// Runs `check` in the zone of the process and, where the zone can be changed inside it, in UTC
/// and in a zone 8 hours east.
void inZones(const std::function<void()>& check) {
  check();
  if (test::onWindows()) return;
  const std::optional<std::string> zone = platform::getEnvironment("TZ");
  for (const char* other : {"UTC0", "CST-8"}) {
    platform::setEnvironment("TZ", other);
    SCOPED_TRACE(other);
    check();
  }
  platform::setEnvironment("TZ", zone);
}

TEST(AccountText, CountsItemExpiryInSecondsInEveryZone) {
  inZones([] {
    AccountData account;
    const std::wstring longName(50, L'n');
    const std::wstring entries =
        L"Ball|2|2000000000=Cap|2|86400=Bat|3=" + longName + L"|1|0=Glove|1|0=";
    zek::WideString text = entries.c_str();
    account.LoadItemFromString(text);
    EXPECT_STREQ(text, entries.c_str());
    ASSERT_EQ(account.Items.size(), 2u);
    EXPECT_STREQ(account.Items[0].Name, L"Ball");
    EXPECT_EQ(account.Items[0].Count, 2);
    EXPECT_STREQ(account.Items[0].ExpiryTime, L"2063-5-18 03:33:20");
    EXPECT_STREQ(account.Items[1].Name, L"Glove");
    EXPECT_STREQ(account.Items[1].ExpiryTime, L"");

    account.Items[1].ExpiryTime = L"3000-1-1 4:0:0";
    EXPECT_STREQ(account.SaveStringFromItem(), L"Ball|2|2000000000=Glove|1|31557009600=");
  });
}

TEST(AccountData, MergesUsesAndDropsItems) {
  AccountData account;
  FGameItem item;
  item.Name = L"A";
  item.Count = 3;
  item.ExpiryTime = timeFromNow(3600);
  EXPECT_TRUE(account.AddItem(item));
  item.Count = 2;
  item.ExpiryTime = L"";
  EXPECT_TRUE(account.AddItem(item));
  item.Count = 0;
  EXPECT_FALSE(account.AddItem(item));
  ASSERT_EQ(account.Items.size(), 1u);
  EXPECT_EQ(account.Items[0].Count, 5);
  EXPECT_NE(account.Items[0].ExpiryTime, L"");
  zek::WideString another = L"A|1|0=";
  account.LoadItemFromString(another);
  EXPECT_EQ(account.GetItemNum(L"A"), 6);
  EXPECT_EQ(account.Items.size(), 2u);

  EXPECT_FALSE(account.UseItem(0, 0));
  EXPECT_TRUE(account.UseItem(0, 10));
  ASSERT_EQ(account.Items.size(), 1u);
  account.Items[0].Count = 0;
  EXPECT_EQ(account.GetItem(0), nullptr);
  EXPECT_THAT(account.Items, IsEmpty());
  EXPECT_FALSE(account.UseItem(0, 1));

  item.Count = 1;
  account.GiftBoxes = {item, item};
  EXPECT_TRUE(account.UseGiftBox(0));
  EXPECT_EQ(account.GiftBoxes.size(), 1u);
  EXPECT_FALSE(account.UseGiftBox(1));

  account.AddNewbieFlag(2);
  EXPECT_TRUE(account.HasNewbieFlag(6));
  EXPECT_FALSE(account.HasNewbieFlag(4));
}

TEST(FGameItem, IsValidWithANameACountAndTimeLeft) {
  FGameItem item;
  item.Name = L"A";
  item.Count = 1;
  EXPECT_TRUE(item.IsValid());
  item.ExpiryTime = timeFromNow(3600);
  EXPECT_TRUE(item.IsValid());
  for (const zek::WideString& expired : {timeFromNow(-1), timeFromNow(0), zek::WideString(L"x")}) {
    item.ExpiryTime = expired;
    EXPECT_FALSE(item.IsValid());
  }
}

TEST(AccountGlobalData, ChecksTheVipAndRefreshesTraining) {
  AccountData account;
  FGameTraining played;
  played.PlayCount = 3;
  played.CoolDown = 900;
  account.TrainingRecords[1] = played;
  AccountGlobalData global;
  global.VIPLevel = 2;
  global.VIPExpiryTime = timeFromNow(90000);
  global.VIPRefresh = 1;
  global.CheckVIP(account);
  EXPECT_EQ(global.VIPDaysLeft, 1);
  EXPECT_EQ(global.VIPRefresh, 0);
  EXPECT_EQ(account.TrainingRecords[1].PlayCount, 0);
  EXPECT_EQ(account.TrainingRecords[1].CoolDown, 0);
  EXPECT_FALSE(account.TrainingRecords[1].Flag2);

  global.VIPExpiryTime = timeFromNow(-10);
  global.VIPRefresh = 1;
  global.CheckVIP(account);
  EXPECT_EQ(global.VIPLevel, 0);
  EXPECT_EQ(global.VIPDaysLeft, 0);
  EXPECT_EQ(global.VIPRefresh, 1);

  EXPECT_FALSE(global.IsDiamondVIP());
  global.DiamondVIPExpiryTime = timeFromNow(60);
  EXPECT_TRUE(global.IsDiamondVIP());
  global.Integer2 = 4;
  global.Text1 = L"t";
  global.Reset();
  EXPECT_TRUE(global.IsDiamondVIP());
  EXPECT_EQ(global.Integer2, 4);
  EXPECT_STREQ(global.Text1, L"");
}

TEST(AccountGlobalData, RemembersTheLastThreeServers) {
  AccountGlobalData global;
  for (const int id : {5, 6, 7, 8, 6, 0}) global.AddLastServerID(id);
  EXPECT_STREQ(global.ConvertLastServerListToString(), L"6|8|7|");
  EXPECT_EQ(global.GetLastServerID(), 6);
  global.ConvertLastServerListFromString(L"3|x|0|9");
  EXPECT_THAT(global.LastServers, ElementsAre(6, 8, 7, 3));
}

TEST(AccountGlobalData, StopsAtTheFirstIdThatIsNotThere) {
  test::Bytes bytes = test::fromHex(test::written(AccountGlobalData()));
  bytes.resize(bytes.size() - 4);
  const std::string fixed = test::toHex(bytes);
  AccountGlobalData global;
  EXPECT_FALSE(readInto(global, fixed + " 7FFFFFFF"));
  EXPECT_THAT(global.LastServers, IsEmpty());
  EXPECT_FALSE(readInto(global, fixed + " 00000002 00000009 0000"));
  EXPECT_THAT(global.LastServers, ElementsAre(9));
  EXPECT_TRUE(readInto(global, fixed + " 00000001 00000004"));
  EXPECT_THAT(global.LastServers, ElementsAre(4));
  // The list is emptied before its count, so a package that ends there leaves no old id.
  EXPECT_FALSE(readInto(global, fixed));
  EXPECT_THAT(global.LastServers, IsEmpty());
}

TEST(GameProgress, RunsTheCoolDownFromTheLastPlay) {
  FGameKinect kinect;
  kinect.PlayCount = 1;
  kinect.LastPlayTime = timeFromNow(-100);
  kinect.SetCDTimeByPlayTimes();
  EXPECT_EQ(kinect.CoolDown, 300);
  EXPECT_NEAR(kinect.RemainingCoolDown, 200, 2);
  kinect.LastPlayTime = L"2013-1-1 00:00:00";
  kinect.SetCDTimeByPlayTimes();
  EXPECT_EQ(kinect.RemainingCoolDown, 0);

  FGameTraining training;
  training.RemainingCoolDown = 1;
  training.SetCDTimeByPlayTimes();
  EXPECT_EQ(training.RemainingCoolDown, 1);
  training.TickCD(1.5);
  EXPECT_EQ(training.RemainingCoolDown, -0.5);
  training.TickCD(1.5);
  EXPECT_EQ(training.RemainingCoolDown, -0.5);
  for (const int plays : {7, 100}) {
    training.PlayCount = plays;
    training.SetCDTimeByPlayTimes();
    EXPECT_EQ(training.CoolDown, 86400);
  }
}

TEST(GameProgress, JudgesGameIdsAndScores) {
  FGameObject game;
  FGameMusic music;
  for (const auto& [id, valid, validMusic] : {std::tuple{0, false, false},
                                              {1, true, false},
                                              {5, false, false},
                                              {99, true, false},
                                              {100, false, false},
                                              {999, false, false},
                                              {1000, false, true}}) {
    game.GameId = music.GameId = id;
    EXPECT_EQ(game.IsValid(), valid) << id;
    EXPECT_EQ(music.IsValid(), validMusic) << id;
  }
  for (const auto& [score, stars] :
       {std::pair{0.0f, 0}, {59.9f, 1}, {60.0f, 2}, {79.9f, 2}, {80.0f, 3}}) {
    EXPECT_EQ(game.EvaluateGameScore(score), stars) << score;
  }
  for (const auto& [score, stars] :
       {std::pair{2.0f, 0}, {2.5f, 1}, {4.0f, 1}, {6.0f, 2}, {6.1f, 3}}) {
    EXPECT_EQ(music.EvaluateGameScore(score), stars) << score;
  }
}

TEST(GameProgress, AssignsOnlyWhatEachKindKeeps) {
  FGameObject plain;
  plain.Kind = 1;
  plain.GameId = 4;
  FGameNewbie newbie;
  newbie = plain;
  EXPECT_EQ(newbie.Kind, 1);
  FGameKinect kinect;
  kinect.PlayCount = 3;
  kinect = plain;
  EXPECT_EQ(kinect.Kind, 14);
  EXPECT_EQ(kinect.GameId, 4);
  EXPECT_EQ(kinect.PlayCount, 0);
  FGameTraining training;
  training.Integer1 = 9;
  training.Integer3 = 9;
  training = plain;
  EXPECT_EQ(training.Integer1, 9);
  EXPECT_EQ(training.Integer3, 0);

  FGameRush rush, other;
  other.RushText3 = L"kept";
  other.Integer6 = 6;
  other.RushText1 = L"run";
  other.Integer5 = 5;
  rush = other;
  EXPECT_STREQ(rush.RushText3, L"");
  EXPECT_EQ(rush.Integer6, 0);
  EXPECT_STREQ(rush.RushText1, L"run");
  EXPECT_EQ(rush.Integer5, 5);
  EXPECT_STREQ(FGameRush(other).RushText3, L"kept");
}

TEST(FGameActivityChristmas, ShrinksItsCounterOnMissedDays) {
  FGameActivityChristmas activity;
  activity.Counter = 10;
  activity.Enabled = true;
  for (const int counter : {8, 5, 0}) {
    activity.DailyClear();
    EXPECT_EQ(activity.Counter, counter);
  }
  EXPECT_EQ(activity.MissedDays, 3);
  activity.Counter = 7;
  activity.ActiveToday = true;
  activity.MissedDays = 2;
  EXPECT_STREQ(activity.ToString(), L"7|1|2");
  FGameActivityChristmas restored;
  zek::WideString text = L"7|1|2";
  restored.FromString(text);
  EXPECT_STREQ(restored.ToString(), L"7|1|2");
}

TEST(FGameActivityChristmas, RunsBetweenItsTimes) {
  FGameActivityChristmas activity;
  const auto check = [&](std::int64_t start, std::int64_t end) {
    activity.StartTime = timeFromNow(start);
    activity.EndTime = timeFromNow(end);
    return activity.CheckEnable();
  };
  constexpr std::int64_t kDay = 86400;
  EXPECT_FALSE(check(kDay, 2 * kDay));
  EXPECT_EQ(activity.State, 1);
  EXPECT_FALSE(check(-2 * kDay, -kDay));
  EXPECT_EQ(activity.State, 3);
  EXPECT_TRUE(check(-60, 60));
  EXPECT_EQ(activity.State, 2);
  activity.Kind = 0;
  EXPECT_FALSE(check(-60, 60));
  EXPECT_FALSE(activity.Enabled);
  EXPECT_EQ(activity.State, 2);
}

TEST(AccountMatchData3, ScoresJoinsAndResetsWeekly) {
  AccountMatchData3 match;
  EXPECT_EQ(match.GetTotalGameScore(), 79999);
  EXPECT_FALSE(match.IsJoinMatch());
  match.Integer19 = match.Integer20 = 1;
  EXPECT_TRUE(match.IsJoinMatch());
  for (const auto& [week, integer21] : {std::pair{3, 6}, {6, 6}, {1, 6}, {5, 8}}) {
    match.Integer19 = week;
    match.Integer2 = match.Integer1 = 1;
    match.WeekCleanData();
    EXPECT_EQ(match.Integer21, integer21) << week;
    EXPECT_EQ(match.Integer19, 0);
    EXPECT_EQ(match.Integer1, 0);
    EXPECT_EQ(match.Integer2, 15);
  }
  match.ScoreMap = {{1, 2147483647}, {2, 1}};
  EXPECT_EQ(match.GetTotalGameScore(), -2147483647 - 1);

  // The new record's nine scores, and their count, give way to a count of 0.
  test::Bytes bytes = test::fromHex(test::written(AccountMatchData3()));
  bytes.resize(bytes.size() - 4 - 9 * std::size_t{8});
  const std::string empty = test::toHex(bytes) + " 00000000";
  ASSERT_TRUE(test::readsWhole(match, empty));
  EXPECT_THAT(match.ScoreMap, IsEmpty());
}

TEST(AccountTravelData, KeepsAttractionsAsText) {
  AccountTravelData travel;
  zek::WideString text = L"0|4-1-2;-1-1-1;9-0-0;";
  travel.SetAnalyVersion(text);
  zek::WideString entries = travel.getStringFromAnalyVersion(text);
  travel.LoadAttractDataFromString(entries);
  EXPECT_STREQ(travel.SaveStringFromAttractData(), L"0|4-1-2;9-0-0;");
  EXPECT_EQ(travel.getIsUnlockedValue(4), 1);
  EXPECT_EQ(travel.getTaskLevelValue(4), 2);
  travel.SetAttractToUnlock(9);
  EXPECT_EQ(travel.getIsUnlockedValue(9), 1);
  FAttractData again;
  again.AttractionId = 4;
  travel.SetAddNewAttractData(again);
  EXPECT_EQ(travel.getTaskLevelValue(4), 2);

  text = L"2|7-1-3;";
  travel.SetAnalyVersion(text);
  entries = travel.getStringFromAnalyVersion(text);
  travel.LoadAttractDataFromString(entries);
  EXPECT_EQ(travel.getIsUnlockedValue(7), 0);
  EXPECT_STREQ(travel.SaveStringFromAttractData(), L"");
}

TEST(AccountTravelData, EmptiesItsAttractionsOnlyOnceItsFixedFieldsAreRead) {
  AccountTravelData travel;
  FAttractData kept;
  kept.AttractionId = 4;
  travel.Attractions[4] = kept;
  // Cut inside the fixed fields: the attractions stay.
  EXPECT_FALSE(readInto(travel, "01 01"));
  EXPECT_EQ(travel.Attractions.size(), 1u);
  // Cut before the count: they go, so that none of the old ones passes for what arrived.
  EXPECT_FALSE(readInto(travel, "01 01 00000002 00000000"));
  EXPECT_THAT(travel.Attractions, IsEmpty());
}

TEST(AccountHomeData, PricesAndLives) {
  AccountHomeData home;
  for (const auto& [bought, jumpOff, unlock] :
       {std::tuple{0, 50, 10}, {1, 50, 10}, {2, 100, 20}, {5, 100, 20}, {6, 200, 40}}) {
    home.JumpOffs = home.RushUnlocks = bought;
    EXPECT_EQ(home.GetHomeJumpOffCostDiamond(), jumpOff) << bought;
    EXPECT_EQ(home.GetHomeRushUnlockPrice(), unlock) << bought;
  }
  home.RushLife = 1;
  home.CostRushLife(2);
  EXPECT_EQ(home.GetTotalRushLife(), 0);
  home.RushLife = 1;
  home.CostRushLife(-2);
  EXPECT_EQ(home.GetTotalRushLife(), 3);
  home.RushLife = 2;
  home.OnGetVIP();
  EXPECT_EQ(home.RushLifeCap, 5);
  EXPECT_EQ(home.RushLife, 5);
  home.OnLostVIP();
  EXPECT_EQ(home.RushLife, 3);
  home.ResetHomData(1);
  EXPECT_EQ(home.RushLife, 5);
  EXPECT_EQ(home.JumpOffs, 0);
}

TEST(CAccount, StreamsOnlyItsIdAndCopiesItsRecords) {
  const zek::Uuid id = zek::Uuid().generate();
  const zek::Handle<CAccount> account = CAccount::createInstance(id);
  const zek::Handle<CAccount> other = CAccount::createInstance();
  EXPECT_STREQ(account->getClassTimestamp(), L"Wed Feb 19 16:11:25 2020");
  EXPECT_NE(other->getId(), id);
  EXPECT_EQ(CAccount::createInstance(id)->getId(), id);

  account->Global.Text1 = L"kept";
  const zek::Handle<zek::MemoryStream> bytes = zek::MemoryStream::createInstance();
  zek::OutputStream output(bytes.get());
  zek::InputStream input(bytes.get());
  account->exportTo(output);
  other->importFrom(input);
  EXPECT_EQ(other->getId(), id);
  EXPECT_STREQ(other->Global.Text1, L"");

  CAccount copy(*account);
  EXPECT_EQ(copy.getId(), id);
  copy.Global.Text1 = L"changed";
  EXPECT_STREQ(account->Global.Text1, L"kept");
}

}  // namespace
