#include <gmock/gmock.h>

#include <functional>
#include <limits>

#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "platform/Format.h"
#include "zek/common/framework/CmdAnalyser.h"
#include "zek/common/gameserver/CameraCommands.h"
#include "zek/common/gameserver/PlayerCommands.h"
#include "zek/common/gameserver/RaceCommands.h"
#include "zek/common/gameserver/RemoteInput.h"
#include "zek/common/gameserver/SeasonResults.h"
#include "zek/common/gameserver/SportLobby.h"
#include "zek/common/gameserver/ZoneRegistry.h"
#include "zek/common/gameserver/ZoneRelay.h"

namespace {

using test::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;

/// What a new platform command sends before its own fields, as bytes.
const Bytes kHead = test::fromHex(test::kNewHead);

Bytes operator+(Bytes front, const Bytes& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

Bytes repeated(std::string_view hexText, int times) {
  Bytes all;
  for (int i = 0; i < times; ++i) all = all + test::fromHex(hexText);
  return all;
}

Bytes payloadOf(const auto& object) {
  return test::fromHex(test::written(object));
}

/// Whether `X`'s handler takes the payload under `id`; a taken command goes to `check`.
template <class X>
bool handlesWith(CCmdAnalyser::Handler handler, const Bytes& payload,
                 std::uint16_t id = X::kCommandId, const std::function<void(X&)>& check = nullptr) {
  static const std::function<void(X&)>* current = nullptr;
  current = &check;
  CCmdPackager package = test::packageOf(payload);
  package.SetCmdID(id);
  return handler(
      &package,
      [](CCmdHead* command, platform::UserWord, platform::UserWord) {
        if (*current) (*current)(*static_cast<X*>(command));
      },
      0, 0);
}

#define handles(X, ...) handlesWith<X>(X::X##_Process, __VA_ARGS__)

TEST(ZoneRelay, WrapsAWholePackageThatCanBeDispatchedAgain) {
  CCmdGZ_StartGameRequest start;
  start.Integer1 = 7;
  CCmdGZ_serverToClient inner;
  ASSERT_TRUE(toCCmdGZ_serverToClient(&start, &inner));
  EXPECT_EQ(test::toHex(inner.RelayedPackage.getBuffer(), inner.RelayedPackage.getBufferSize()),
            test::hex("01 13 64 00 00 00 0002 0000" + std::string(34, '0') + " 00000007"));

  CCmdGZ_clientToServer outer;
  outer.Text1 = L"zone";
  ASSERT_TRUE(toCCmdGZ_clientToServer(&inner, &outer));
  CCmdPackager package;
  ASSERT_TRUE(outer.Write(&package));
  package.SetCmdID(outer.GetID());

  static CCmdAnalyser analyser;
  static int started = 0;
  const auto unwrap = [](CCmdHead* relay, platform::UserWord, platform::UserWord) {
    const zek::Buffer& block = relay->GetID() == CCmdGZ_clientToServer::kCommandId
                                   ? static_cast<CCmdGZ_clientToServer*>(relay)->RelayedPackage
                                   : static_cast<CCmdGZ_serverToClient*>(relay)->RelayedPackage;
    CCmdPackager unwrapped;
    ASSERT_TRUE(CCmdPackager_bufferToPackage(block, unwrapped));
    analyser.Analyse(unwrapped, 0, 0);
  };
  analyser.Install(0x1117, CCmdGZ_clientToServer::CCmdGZ_clientToServer_Process, unwrap);
  analyser.Install(0x1118, CCmdGZ_serverToClient::CCmdGZ_serverToClient_Process, unwrap);
  analyser.Install(0x1301, CCmdGZ_StartGameRequest::CCmdGZ_StartGameRequest_Process,
                   [](CCmdHead* command, platform::UserWord, platform::UserWord) {
                     started = static_cast<CCmdGZ_StartGameRequest*>(command)->Integer1;
                   });
  analyser.Analyse(package, 0, 0);
  EXPECT_EQ(started, 7);
}

TEST(ZoneRelay, CarriesLargeBlocksButRefusesSizesBeyondThePayload) {
  CCmdGZ_serverToClient relay;
  constexpr int kLarge = 11 * 1024 * 1024;
  ASSERT_EQ(relay.RelayedPackage.setBufferSize(kLarge), kLarge);
  std::fill_n(static_cast<std::uint8_t*>(relay.RelayedPackage.getBuffer()), kLarge, 0xA5);
  CCmdGZ_serverToClient read;
  ASSERT_TRUE(handles(CCmdGZ_serverToClient, payloadOf(relay), 0x1118,
                      [&](CCmdGZ_serverToClient& got) { read = got; }));
  EXPECT_EQ(read.RelayedPackage.getBufferSize(), kLarge);
  EXPECT_EQ(static_cast<std::uint8_t*>(read.RelayedPackage.getBuffer())[kLarge - 1], 0xA5);

  EXPECT_FALSE(handles(CCmdGZ_serverToClient, kHead + test::fromHex("7FFFFFFF 01 02 03")));
  EXPECT_FALSE(handles(CCmdGZ_clientToServer, kHead + test::fromHex("FFFFFFFF 00")));
}

TEST(ZoneRegistry, TellsTheTwoCommandsOfOneIdApart) {
  CCmdGZ_regGameServer registration;
  registration.ServerInfo.m_Address.port = 8080;
  const Bytes payload = payloadOf(registration);
  EXPECT_EQ(test::toHex(payload),
            test::hex(std::string(test::kNewHead) + "00 000000000000 00 1F90 00 " +
                      "00000000 00000000 00000000"));
  EXPECT_TRUE(handles(CCmdGZ_regGameServer, payload));
  EXPECT_FALSE(handles(CCmdGZ_regGameServerOk, payload));
  EXPECT_TRUE(handles(CCmdGZ_regGameServerOk, kHead, 0x1119));
  EXPECT_FALSE(handles(CCmdGZ_regGameServer, kHead));
}

TEST(ZoneRegistry, TakesOnlyWholeZoneLists) {
  CCmdGC_gameZoneListResponse response;
  response.ZoneList.resize(5);
  const Bytes two = kHead + test::fromHex("00000002 016100 00 016200 00");
  ASSERT_TRUE(test::readsWhole(response, test::toHex(two)));
  ASSERT_EQ(response.ZoneList.size(), 2u);
  EXPECT_STREQ(response.ZoneList[1].Text1, L"b");
  EXPECT_FALSE(
      handles(CCmdGC_gameZoneListResponse, kHead + test::fromHex("00000005 016100 00 016200 00")));
  EXPECT_TRUE(test::readsWhole(response, test::toHex(kHead + test::fromHex("FFFFFFFF"))));
  EXPECT_THAT(response.ZoneList, IsEmpty());
}

TEST(SeasonResults, SendsBothRankingsInterleavedAndRefusesMoreThanAHundred) {
  CCmdGZ_CBRankDataPackReply reply;
  EXPECT_EQ(payloadOf(reply).size(), 1877u);
  reply.RankPack.FirstList[0].Integer1 = 1;
  reply.RankPack.SecondList[0].Integer1 = 2;
  reply.RankPack.FirstList[99].Integer2 = 3;
  const std::string line0 = "00 00000001 00000000 00 00000002 00000000";
  EXPECT_THAT(test::written(reply), testing::HasSubstr(test::hex("00000064 " + line0)));
  EXPECT_THAT(test::written(reply), testing::HasSubstr(test::hex("00 00000000 00000003 00 "
                                                                 "00000000 00000000 " +
                                                                 test::written(reply.BS4Data))));

  const auto withPairs = [](int count) {
    return kHead + test::fromHex("00 00000000 00 00000000 00000000") +
           test::fromHex(platform::format("%08X", count)) +
           repeated("00 00000005 00000000", 2 * count) + payloadOf(AccountBS4Data());
  };
  EXPECT_FALSE(handles(CCmdGZ_CBRankDataPackReply, withPairs(150)));
  EXPECT_TRUE(handles(CCmdGZ_CBRankDataPackReply, withPairs(3),
                      CCmdGZ_CBRankDataPackReply::kCommandId, [](CCmdGZ_CBRankDataPackReply& got) {
                        EXPECT_EQ(got.RankPack.SecondList[2].Integer1, 5);
                        EXPECT_EQ(got.RankPack.FirstList[3].Integer1, 0);
                      }));
}

TEST(ZoneRelay, ListsThePlayersOfAGameInOrderAndKeepsOnlyWholeOnes) {
  CCmdGZ_SetGameUse use;
  for (const wchar_t* name : {L"1", L"2", L"3"}) {
    GameUseAccount player;
    player.Global.Text1 = name;
    use.PlayerList.push_back(player);
  }
  CCmdGZ_SetGameUse read;
  ASSERT_TRUE(test::readsWhole(read, test::written(use)));
  ASSERT_EQ(read.PlayerList.size(), 3u);
  EXPECT_STREQ(read.PlayerList[2].Global.Text1, L"3");
  // A player cut short fails the command, also where the cut falls between two of its records;
  // the whole players before it are kept.
  const Bytes whole = payloadOf(use);
  const Bytes cuts[] = {Bytes(whole.begin(), whole.end() - 1),
                        Bytes(whole.begin(), whole.end() - payloadOf(AccountCombatData()).size())};
  for (const Bytes& cut : cuts) {
    SCOPED_TRACE(whole.size() - cut.size());
    CCmdPackager package = test::packageOf(cut);
    package.SetCmdID(CCmdGZ_SetGameUse::kCommandId);
    EXPECT_FALSE(read.Read(&package));
    EXPECT_EQ(read.PlayerList.size(), 2u);
    EXPECT_FALSE(handles(CCmdGZ_SetGameUse, cut));
  }
}

TEST(RaceCommands, SendThePawnsValuesBeforeTheHead) {
  CCmdGS_PawnRunning running;
  running.ValueList = {-1, 2};
  test::expectWireForm(running,
                       "00000002 FFFF 0002 " + std::string(test::kNewHead) + "08 " +
                           test::toHex(test::Bytes{'0', '.', '0', '0', '0', '0', '0', '0'}));
  CCmdGS_PawnRunning reused;
  reused.ValueList = {5, 6, 7};
  ASSERT_TRUE(test::readsWhole(reused, test::written(running)));
  EXPECT_THAT(reused.ValueList, ElementsAre(-1, 2));
  // A negative count carries no values.
  const std::string written = test::written(CCmdGS_PawnRunning());
  ASSERT_TRUE(test::readsWhole(reused, "FFFFFFFF" + written.substr(11)));
  EXPECT_THAT(reused.ValueList, IsEmpty());
  // The list is emptied before anything is read, so a package cut before its count leaves none.
  reused.ValueList = {5};
  EXPECT_FALSE(test::readsWhole(reused, "0000"));
  EXPECT_THAT(reused.ValueList, IsEmpty());

  EXPECT_EQ(payloadOf(CCmdGS_GamePlayer()).size(), 378u);
}

TEST(SportSession, AddsScoresAndEmptiesWhatItReadsAgain) {
  CSportScore score;
  score.Scores = {3, 5, -2};
  EXPECT_EQ(score.getTotalScore(), 6);
  EXPECT_EQ(score.getSize(), 3);
  score.Scores = {2147483647, 1};
  EXPECT_EQ(score.getTotalScore(), -2147483647 - 1);

  CCmdSport_StartSessionRequest request;
  request.Players.resize(2);
  ASSERT_TRUE(test::readsWhole(request, test::written(CCmdSport_StartSessionRequest())));
  EXPECT_THAT(request.Players, IsEmpty());
  // Two players are announced, but only one comes.
  const Bytes one = payloadOf(CSportPlayerData());
  const Bytes cut = kHead + payloadOf(CSportRoomData()) + test::fromHex("00000002") + one;
  EXPECT_FALSE(test::readsWhole(request, test::toHex(cut)));
  EXPECT_EQ(request.Players.size(), 1u);
}

TEST(SportLobby, RidesInAPackCommandWithItsPlayersInUnitOrder) {
  CmdMatchPlayerReply reply;
  for (const wchar_t* name : {L"\xFF21", L"\U0001F600"}) {
    MatchPlayerInfo player;
    player.Text1 = name;
    player.Pairs = {{1, 2}};
    reply.Players[name] = player;
  }
  CCmdSportPackReply pack;
  pack.SubCommandType = 4;
  ASSERT_TRUE(reply.Write(&pack.Data));
  // The character beyond the first plane travels as two units, of which the first sorts lower.
  EXPECT_THAT(test::toHex(payloadOf(pack)), testing::HasSubstr(test::hex("00000002 02 3DD8 00DE")));

  CmdMatchPlayerReply received;
  ASSERT_TRUE(handles(CCmdSportPackReply, payloadOf(pack), 0x1601, [&](CCmdSportPackReply& got) {
    EXPECT_EQ(got.SubCommandType, 4);
    EXPECT_TRUE(received.Read(&got.Data));
  }));
  ASSERT_EQ(received.Players.size(), 2u);
  EXPECT_EQ(test::written<CDataPackager>(received), test::written<CDataPackager>(reply));

  CmdGameOverNotify over;
  over.Results = {{L"b", 2}, {L"a", 1}};
  test::expectWireForm<CDataPackager>(over, "00000002 016100 00000001 016200 00000002");
  CCmdSport_GameOverMessage message;
  message.Scores[L"x"].Scores = {4};
  test::expectWireForm(message, std::string(test::kNewHead) + std::string(32, '0') +
                                    "00000001 017800 00000001 00000004");

  CDataPackager cut;
  cut.Write(pack.Data.GetBuffer(), pack.Data.GetDataSize() - 1);
  EXPECT_FALSE(CmdMatchPlayerReply().Read(&cut));
}

TEST(SportSession, CarriesAsMuchAsADataPackagerHolds) {
  CCmdSportPackRequest full;
  ASSERT_TRUE(
      full.Data.Write(Bytes(CDataPackager::kBlockSize, 7).data(), CDataPackager::kBlockSize));
  EXPECT_TRUE(handles(CCmdSportPackRequest, payloadOf(full)));
  const Bytes tooMuch = kHead + test::fromHex("00000000 00011170") + Bytes(70000, 7);
  EXPECT_FALSE(handles(CCmdSportPackRequest, tooMuch));
}

TEST(RemoteInput, SendsGSensorValuesInStepsFromMinusFour) {
  CCmdSensorEvent sensor;
  sensor.Byte1 = 9;
  sensor.initGSensorData(0.5f, -0.5f, 9.8f);
  EXPECT_EQ(test::written(sensor), test::hex(std::string(test::kNewHead) + "09 90 70 00"));
  EXPECT_EQ(sensor.getGSensorX(), 0.5f);
  EXPECT_EQ(sensor.getGSensorY(), -0.5f);
  EXPECT_EQ(sensor.getGSensorZ(), -4.0f);
  for (const auto& [value, byte] : {std::pair{3.99f, 255},
                                    {-0.01f, 127},
                                    {-1e-9f, 128},
                                    {-4.0f, 0},
                                    {4.0f, 0},
                                    {2.5f, 208},
                                    {std::numeric_limits<float>::quiet_NaN(), 0}}) {
    sensor.initGSensorData(value, 0, 0);
    EXPECT_EQ(sensor.XByte, byte) << value;
  }
}

TEST(CameraCommands, SendOnlyWhatTheCountsSay) {
  // Static for its size; a run of its own starts from an empty one, also under --gtest_repeat.
  static CCmdSkeletons skeletons;
  skeletons = CCmdSkeletons();
  EXPECT_EQ(payloadOf(skeletons).size(), 72u);
  skeletons.SkeletonCount = 2;
  skeletons.Block1Count = skeletons.Block2Count = kCameraImageCapacity;
  std::fill_n(skeletons.Block1, kCameraImageCapacity, 1);
  std::fill_n(skeletons.Block2, kCameraImageCapacity, 2);
  const Bytes payload = payloadOf(skeletons);
  ASSERT_EQ(payload.size(), 113766u);
  // The joints, then block 2 behind its count.
  const std::size_t joints = 4 + 4 + 5 * 4 + 12 * 2 + 4 + 2 * 21 * (9 + 9 + 1);
  EXPECT_EQ(test::toHex(payload.data() + joints, 6), "00 00 DC 80 02 02");
  static CCmdSkeletons read;
  EXPECT_TRUE(handles(CCmdSkeletons, payload, 0x19B0, [](CCmdSkeletons& got) { read = got; }));
  EXPECT_EQ(read.Block1[kCameraImageCapacity - 1], 1);

  for (const auto& [skeletonCount, blockCount] : {std::pair{3, 0}, {0, kCameraImageCapacity + 1}}) {
    skeletons.SkeletonCount = skeletonCount;
    skeletons.Block1Count = blockCount;
    CCmdPackager package;
    EXPECT_FALSE(skeletons.Write(&package));
  }
  Bytes tooMany = payloadOf(CCmdSkeletons());
  tooMany[7] = 3;
  EXPECT_FALSE(handles(CCmdSkeletons, tooMany));
  Bytes tooLong = payloadOf(CCmdMaskImage());
  tooLong[12] = 0x01;
  EXPECT_FALSE(handles(CCmdMaskImage, tooLong));
}

TEST(CameraCommands, KeepTheImageBytesThatArrivedBeforeAPackageEnds) {
  static CCmdMaskImage sent, image;
  sent.ByteCount = 10;
  for (std::uint8_t i = 0; i < 10; ++i) sent.Image[i] = i + 1;
  Bytes payload = payloadOf(sent);
  payload.resize(payload.size() - 6);
  CCmdPackager package = test::packageOf(payload);
  package.SetCmdID(image.GetID());
  EXPECT_FALSE(image.Read(&package));
  EXPECT_EQ(image.ByteCount, 10);
  EXPECT_EQ(test::toHex(image.Image, 5), "01 02 03 04 00");

  static CCmdSkeletons skeletons, read;
  skeletons.Block2Count = 3;
  skeletons.Block2[0] = skeletons.Block2[1] = 7;
  payload = payloadOf(skeletons);
  // The head, the values before block 2, its count and two of its three bytes.
  payload.resize(4 + 4 + 4 + 5 * 4 + 12 * 2 + 4 + 2);
  package = test::packageOf(payload);
  package.SetCmdID(read.GetID());
  EXPECT_FALSE(read.Read(&package));
  EXPECT_EQ(test::toHex(read.Block2, 3), "07 07 00");
}

}  // namespace
