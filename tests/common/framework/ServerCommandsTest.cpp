#include <gmock/gmock.h>

#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "support/Folders.h"
#include "zek/common/framework/CmdAnalyser.h"
#include "zek/common/framework/CmdVoidData.h"
#include "zek/common/framework/Letter.h"
#include "zek/common/framework/Object.h"
#include "zek/common/framework/PlatformServices.h"
#include "zek/common/framework/ServerManagement.h"

namespace server_commands_test {

using platform::UserWord;
using test::expectWireForm;
using testing::ElementsAre;

const std::string kHead(test::kNewHead);

TEST(ServerCommands, CarryTheirHeadAndTheirFieldsInThePeersOrder) {
  CCmdServerFadeNotify notify;
  notify.SetClientIndex(0x0102);
  notify.SetClientAddress({.time_low = 3, .node = {}});
  notify.SetAccountName(L"n");
  notify.m_Byte = 4;
  notify.m_GUID.node.bytes[5] = 5;
  notify.m_Text1 = L"1";
  notify.m_Text2 = L"2";
  notify.m_Text3 = L"3";
  notify.m_Text4 = L"4";
  notify.m_Word = 6;
  expectWireForm(notify,
                 "0002 0102 03000000000000000000000000000000 016E00"
                 "04 00000000000000000000000000000005 013100 013400 013200 013300 0006");

  CCmdHostnameResponse response;
  response.m_ServerType = 3;
  response.m_IP = L"h";
  response.m_Port = 8080;
  expectWireForm(response, "0002 0000 03 016800 1F90");

  CCmdSelectServerReply selection;
  selection.m_Value1 = 1;
  selection.m_Value2 = 2;
  selection.m_Value3 = 3;
  expectWireForm(selection, kHead + "00 00000003 00000001 00000002");

  GameSvrInfo info;
  info.m_Text = L"t";
  info.m_Node = {{1, 2, 3, 4, 5, 6}};
  info.m_Address = {L"h", 8080};
  info.m_InfoText = L"i";
  info.m_Value3 = 3;
  expectWireForm(info, "017400 010203040506 016800 1F90 016900 00000000 00000000 00000003");

  CCmdServerInfoResponse load;
  load.m_ServiceIP = L"s";
  load.m_ServicePort = 0x0102;
  load.m_Value = 3;
  load.m_MaxOnlineNum = 4;
  load.m_OnlineCount = -5;
  expectWireForm(load, kHead + "017300 0102 00000003 00000004 FFFFFFFB");

  CCmdSelectServerRequest choice;
  choice.m_Value1 = 1;
  choice.m_Value2 = 2;
  choice.m_Text1 = L"a";
  choice.m_Text2 = L"b";
  choice.m_Text3 = L"c";
  expectWireForm(choice, kHead + "00000001 00000002 016100 016200 016300");

  CCmdInGamePlayerCountResponse players;
  players.m_Value1 = 1;
  players.m_Value2 = -2;
  expectWireForm(players, kHead + "00000001 FFFFFFFE");

  CCmdServerEchoReply echo;
  echo.m_Data = 0x89ABCDEF;
  expectWireForm(echo, kHead + "89ABCDEF");

  CLetter letter;
  letter.Flag = true;
  letter.Text6 = L"6";
  expectWireForm(letter, "FFFFFFFF 00000000 00 00 00 00 00 013600 01");
}

TEST(ServerCommands, ListServersBySignedNode) {
  CCmdServerListReply reply;
  for (const zek::uuid_node_t node : {zek::uuid_node_t{{0, 0, 0, 0x01}}, {{0, 0, 0, 0x80}}}) {
    reply.m_Servers[node].m_Node = node;
  }
  const std::string blank(36, '0');
  expectWireForm(reply,
                 kHead + "00000000 00 00000002" + blank + "000000800000" + blank + "000000010000");
}

TEST(ServerCommands, OnlyTheDataRequestMayBeEmpty) {
  const std::string start = kHead + "00000001 00000002";
  CCmdVoidDataRequest request;
  CCmdVoidDataReply reply;
  for (const char* size : {"00000000", "FFFFFFFF"}) {
    EXPECT_TRUE(test::readsWhole(request, start + size));
    EXPECT_FALSE(test::readsWhole(reply, start + size));
  }
  EXPECT_TRUE(test::readsWhole(reply, start + "00000001 07"));
  expectWireForm(reply, start + "00000001 07");
  EXPECT_FALSE(
      test::readsWhole(request, start + "00010001" + std::string(std::size_t{2} * 0x10001, '0')));
}

TEST(ServerCommands, PrintTheirFields) {
  CCmdHostnameResponse response;
  response.m_ServerType = 3;
  response.m_IP = L"中";
  CCmdServerEchoReply echo;
  echo.m_Data = 0xFFFFFFFF;

  const test::TempFolder folder;
  std::FILE* file = std::fopen((folder / "dump").string().c_str(), "wb");
  response.OutDebug(file);
  CCmdServerHello().OutDebug(file);
  echo.OutDebug(file);
  std::fclose(file);
  EXPECT_EQ(test::readFile(folder / "dump"),
            "  m_ServerType = 3\n  m_IP   = 中\n  m_Port = 0\n  m_Data = -1\n");
}

class Thing : public zek::Object {
 public:
  ZEK_CLASS(Thing)
};
ZEK_DEFINE_CLASS(Thing)

TEST(Object, KeepsItsIdInAClone) {
  const zek::Handle<Thing> thing = Thing::createInstance();
  EXPECT_NE(thing->getId(), Thing::createInstance()->getId());
  EXPECT_EQ(thing->clone()->getId(), thing->getId());
}

TEST(CmdAnalyser, RoutesByIdAndReportsWhatNobodyTakes) {
  static std::vector<std::string> calls;
  calls.clear();
  const auto accept = [](CCmdPackager* package, zek::wire::Callback callback, UserWord a,
                         UserWord b) {
    callback(nullptr, a, b);
    return package->GetDataSize() == 0;
  };
  const auto callback = [](CCmdHead*, UserWord a, UserWord b) {
    calls.push_back(std::to_string(a + b));
  };
  CCmdAnalyser plain;
  CCmdAnalyser withFallbacks([](CCmdPackager*, UserWord, UserWord) { calls.push_back("default"); },
                             [](CCmdPackager*, UserWord, UserWord) { calls.push_back("error"); });

  test::LogCapture log;
  for (CCmdAnalyser* analyser : {&plain, &withFallbacks}) {
    analyser->Install(0x4018, accept, callback);
    analyser->Install(0x4019, accept, callback);
    for (const char* compact : {"1840 00", "1840 04 EE", "0700 00", "1940 00"}) {
      const test::Bytes bytes = test::fromHex(compact);
      analyser->Analyse(bytes.data(), static_cast<int>(bytes.size()), 40, 2);
    }
  }
  plain.Analyse(nullptr, 3, 0, 0);
  plain.Analyse("x", 1, 0, 0);

  EXPECT_THAT(calls, ElementsAre("42", "42", "42", "42", "error", "default"));
  EXPECT_THAT(log.errors(), ElementsAre("CCmdAnalyser cannot Analyse ERROR command(0x4018))",
                                        "CCmdAnalyser cannot Analyse NULL command(0x0007)",
                                        "CCmdAnalyser cannot Analyse OverFlow CMD(0x4019)",
                                        "CCmdAnalyser cannot Analyse OverFlow CMD(0x4019)",
                                        "CCmdAnalyser cannot Analyse NULL data",
                                        "cmdPackager Unpack data error"));
}

}  // namespace server_commands_test
