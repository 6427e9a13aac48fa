#include <gmock/gmock.h>

#include <optional>

#include "common/Delivered.h"
#include "common/HandMade.h"
#include "common/Payload.h"
#include "zek/common/social/AchievementPacks.h"
#include "zek/common/social/AvatarPayloads.h"
#include "zek/common/social/ChangingRoomPacks.h"
#include "zek/common/social/DanceLessons.h"
#include "zek/common/social/HomePacks.h"
#include "zek/common/social/MailCommands.h"
#include "zek/common/social/SocialPlatform.h"
#include "zek/common/social/WizardPacks.h"

namespace {

using test::HandMade;
using testing::ElementsAre;
using testing::Pair;

HandMade newHead() {
  return HandMade().raw(test::kNewHead);
}

template <class Command, auto handler>
bool accepts(const std::string& hexText) {
  return test::delivered<Command, handler>(hexText).has_value();
}

TEST(HomePacks, TravelInTheirWrapperInThePeersOrder) {
  HomePack_JumpOff_Request jump;
  jump.Value1 = 1;
  jump.Value2 = 2;
  jump.Value3 = 3;
  jump.Value4 = 4;
  jump.Flag = true;
  CCmdHomePackRequest wrapper;
  wrapper.packType = 9;
  ASSERT_TRUE(jump.Write(&wrapper.packager));
  const std::string sent = test::written(wrapper);
  const std::string records = test::written(jump.Account) + " " + test::written(jump.Home);
  EXPECT_EQ(sent, test::hex(newHead()
                                .i32(9)
                                .i32(0)
                                .i32(test::fromHex(test::written(jump)).size())
                                .i32(3)
                                .u8(1)
                                .i32(1)
                                .i32(2)
                                .i32(4)
                                .hex() +
                            records));

  CCmdHomePackReply reply;
  CCmdPackager package = test::packageOf(sent);
  package.SetCmdID(CCmdHomePackRequest::kCommandId);
  EXPECT_FALSE(reply.Read(&package));
}

TEST(HomePacks, ReadWhatPeersMayCutShort) {
  // The list of 101 may end early, and keeps what it held.
  HomePack_GetPlayerList_Reply players;
  players.List[2] = 7;
  ASSERT_TRUE(test::readsWhole(players, HandMade().text(u"p").i32(5).i32(1).i32(2).hex()));
  EXPECT_EQ(players.Value, 5);
  EXPECT_EQ(players.List[1], 2);
  EXPECT_EQ(players.List[2], 7);
  EXPECT_FALSE(test::readsWhole(players, ""));

  // Pairs arrive in any order and may end early; the text may not be missing.
  HomePack_PlayerNumList_Reply numbers;
  ASSERT_TRUE(test::readsWhole(
      numbers, HandMade().text(u"").i32(3).i32(9).i32(1).i32(2).i32(7).i32(4).hex()));
  EXPECT_THAT(numbers.Map, ElementsAre(Pair(2, 7), Pair(9, 1)));
  EXPECT_EQ(test::written(numbers), HandMade().text(u"").i32(2).i32(2).i32(7).i32(9).i32(1).hex());
  EXPECT_FALSE(test::readsWhole(numbers, ""));

  // The wizard's list grows.
  WizardPack_GoWar_Request war;
  war.Values = {1};
  ASSERT_TRUE(test::readsWhole(war, HandMade().i32(7).i32(1).i32(2).hex()));
  EXPECT_THAT(war.Values, ElementsAre(1, 2));
  EXPECT_FALSE(test::readsWhole(war, HandMade().i32(7).i32(2).i32(3).hex()));
}

TEST(SocialPlatform, AnswersARequestWithItsIndexAndType) {
  CCmdSocialRequest request;
  const std::wstring seed = request.getVerifySeed().getBuffer();
  EXPECT_EQ(seed.size(), 12u);
  EXPECT_EQ(seed.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
  EXPECT_EQ(CCmdSocialReply().getVerifySeed(), request.getVerifySeed());

  request.setPackIndex(7);
  request.setPackType(3);
  static_cast<CCmdHead&>(request).SetAccountName(L"someone");
  CCmdSocialReply reply(&request);
  EXPECT_EQ(reply.getPackIndex(), 7);
  EXPECT_EQ(reply.getPackType(), 3);
  EXPECT_EQ(static_cast<CCmdHead&>(reply).GetAccountName(), L"");

  CmdSocialReleaseAPIRequest release;
  release.Flag = true;
  EXPECT_EQ(test::written(release), test::hex("00 00 01"));
  CmdSocialCreateAccessTokenReply token;
  token.Value = 1;
  ASSERT_TRUE(token.Write(reply.getPackData()));
  reply.ErrCode = 2;
  reply.ErrMsg = getSocialErrMsg(kSocialTokenInvalid);
  std::u16string units;
  for (const wchar_t unit : std::wstring(reply.getVerifySeed().getBuffer())) units += unit;
  test::expectWireForm(reply, newHead()
                                  .text(units)
                                  .u16(7)
                                  .u16(3)
                                  .i32(6)
                                  .raw("00 00 00000001")
                                  .u16(2)
                                  .text(u"无效的access_token")
                                  .hex());

  EXPECT_EQ(getSocialErrMsg(static_cast<SocialError>(4)), L"Unknow Error");
  EXPECT_EQ(getSocialErrMsg(static_cast<SocialError>(-1)), L"Unknow Error");
  EXPECT_EQ(getSocialErrMsg(kSocialNoError), L"");
}

TEST(AchievementPacks, SendTheRecordsInTheOrderOfTheirNumbers) {
  AchievementPack_StartGame_Reply start;
  start.Text = L"T";
  std::string records;
  for (const int number : {5, 1, 3}) {
    AccountAchievementData achievement;
    achievement.AchievementNumber = number;
    start.Achievements[number] = achievement;
  }
  for (const int number : {1, 3, 5}) records += " " + test::written(start.Achievements[number]);
  AccountBehaviourData behaviour;
  behaviour.BehaviourNumber = 8;
  start.Behaviours = {behaviour};
  test::expectWireForm(start, test::hex(HandMade().text(u"T").i32(3).text(u"T").i32(1).hex() +
                                        records + " " + test::written(behaviour)));

  // Two records of one number leave the later one.
  AchievementPack_Notice_Reply notice;
  AccountAchievementData twin;
  twin.AchievementNumber = 4;
  const std::string first = test::written(twin);
  twin.Text1 = L"later";
  ASSERT_TRUE(test::readsWhole(
      notice, HandMade().text(u"").i32(2).hex() + " " + first + " " + test::written(twin)));
  ASSERT_EQ(notice.Achievements.size(), 1u);
  EXPECT_EQ(notice.Achievements[4].Text1, L"later");

  EXPECT_FALSE(test::readsWhole(notice, HandMade().text(u"").i32(0x7FFFFFFF).hex()));
}

TEST(Payloads, HaveTheSizesOfANewOne) {
  EXPECT_EQ(test::fromHex(test::written<CDataPackager>(CmdAvatarLoadDataReply())).size(), 73u);
  EXPECT_EQ(test::fromHex(test::written(ChangingRoomPack_LoadUserDataReply())).size(), 2134u);

  CmdAvatarLoadDataReply full;
  full.ItemLists[9].resize(3000);
  CDataPackager package;
  EXPECT_FALSE(full.Write(&package));

  CmdAvatarBuyDataRequest buy;
  EXPECT_FALSE(test::readsWhole<CDataPackager>(buy, ""));
  EXPECT_TRUE(test::readsWhole<CDataPackager>(buy, "00000001 00000002"));
}

TEST(DanceLessons, DeliverLessonsWithTheirAddresses) {
  const auto sync =
      test::delivered<CCmdStepzoSyncLessonsRequest,
                      CCmdStepzoSyncLessonsRequest::CCmdStepzoSyncLessonsRequest_Process>(
          newHead()
              .i32(1)
              .text(u"a")
              .text(u"b")
              .text(u"c")
              .text(u"\xD83D\xDE00")
              .text(u"10.0.0.1")
              .u16(8080)
              .hex());
  ASSERT_TRUE(sync);
  ASSERT_EQ(sync->Lessons.size(), 1u);
  EXPECT_EQ(sync->Lessons[0].Address.ip, L"10.0.0.1");
  EXPECT_EQ(sync->Lessons[0].Address.port, 8080);
  EXPECT_EQ(sync->Lessons[0].Text4.getLength(), 2);
}

TEST(DanceLessons, ToleratesFewerValuesOnlyAtTheEnd) {
  const std::string cut = newHead().u8(1).text(u"r").text(u"t").i32(1).i32(2).i32(3).hex();
  const auto ended = test::delivered<CCmdStepzoEndGameReply,
                                     CCmdStepzoEndGameReply::CCmdStepzoEndGameReply_Process>(cut);
  ASSERT_TRUE(ended);
  EXPECT_THAT(ended->Values, ElementsAre(1, 2, 3, 0, 0, 0, 0));
  EXPECT_FALSE((accepts<CCmdStepzoEnterLobbyReply,
                        CCmdStepzoEnterLobbyReply::CCmdStepzoEnterLobbyReply_Process>(cut)));

  EXPECT_TRUE((accepts<CCmdMailReceiveReply, CCmdMailReceiveReply::CCmdMailReceiveReply_Process>(
      newHead().text(u"m").hex())));
}

}  // namespace
