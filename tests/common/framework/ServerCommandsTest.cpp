#include <gmock/gmock.h>

#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "platform/Library.h"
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

/// Fills the head with values of its own, so that no field can stand in for another.
template <class T>
std::string filledHead(T& command) {
  command.SetClientIndex(0x0102);
  command.SetClientAddress({.time_low = 3, .node = {}});
  command.SetAccountName(L"n");
  const bool hasClient = std::derived_from<T, CCmdPlatform> || std::derived_from<T, CCmdSystem>;
  return hasClient ? "0002 0102 03000000000000000000000000000000 016E00 " : "0002 0102 ";
}

/// Expects the command's id and payload, and that its handler takes the package under that id.
template <class T>
void expectKnownCommand(std::uint16_t id, std::string_view fields, CCmdAnalyser::Handler process,
                        auto fill) {
  T command;
  const std::string payload = filledHead(command) + std::string(fields);
  fill(command);
  SCOPED_TRACE(id);
  EXPECT_EQ(command.GetID(), id);
  expectWireForm(command, payload);
  // Moves copy, and leave the source as it was.
  T moved = std::move(command);
  T assigned;
  assigned = std::move(command);
  for (const T* each : {&command, &moved, &assigned}) {
    EXPECT_EQ(test::written(*each), test::hex(payload));
  }

  CCmdAnalyser analyser;
  std::string received;
  analyser.Install(id, process, [](CCmdHead* delivered, UserWord out, UserWord) {
    *reinterpret_cast<std::string*>(out) = test::written(*delivered);
  });
  CCmdPackager package = test::packageOf(payload);
  package.SetCmdID(id);
  analyser.Analyse(package, reinterpret_cast<UserWord>(&received), 0);
  EXPECT_EQ(received, test::hex(payload));
}

#define EXPECT_COMMAND(X, id, fields, ...)          \
  expectKnownCommand<X>(id, fields, X::X##_Process, \
                        [&]([[maybe_unused]] X& command) { __VA_ARGS__; })

PlatformServerInfo filledServerEntry() {
  PlatformServerInfo entry;
  entry.m_Flag = true;
  entry.m_Value1 = 1;
  entry.m_Value2 = 2;
  entry.m_Value3 = 3;
  entry.m_Value4 = 4;
  entry.m_Text = L"y";
  entry.m_Node = {{1, 2, 3, 4, 5, 6}};
  return entry;
}

TEST(ServerCommands, EachHasItsIdAndItsOwnFields) {
  const auto registration = [](CCmdServerRegister& command) {
    command.m_Byte = 4;
    command.m_GUID.node.bytes[5] = 5;
    command.m_Text1 = L"1";
    command.m_Text2 = L"2";
    command.m_Text3 = L"3";
    command.m_Text4 = L"4";
    command.m_Word = 6;
  };
  const std::string registered =
      "04 00000000000000000000000000000005 013100 013400 013200 013300 0006";
  EXPECT_COMMAND(CCmdServerRegister, 0x1218, registered, registration(command));
  EXPECT_COMMAND(CCmdServerNewNotify, 0x1214, registered, registration(command));
  EXPECT_COMMAND(CCmdServerFadeNotify, 0x1213, registered, registration(command));
  EXPECT_COMMAND(CCmdServerHello, 0x120F, registered, registration(command));
  EXPECT_COMMAND(CCmdServerHelloReply, 0x120E, registered, registration(command));
  EXPECT_COMMAND(CCmdServerRegisterSuccess, 0x1217, "00000000000000000000000000000007",
                 command.m_GUID.node.bytes[5] = 7);
  EXPECT_COMMAND(CCmdServerRegisterFail, 0x1216, "016D00", command.m_Msg = L"m");
  EXPECT_COMMAND(CCmdServerUnregister, 0x1215, "", );
  EXPECT_COMMAND(CCmdServerGUIDFade, 0x1212, "00000000000000000000000000000008",
                 command.m_GUID.node.bytes[5] = 8);
  EXPECT_COMMAND(CCmdServerEcho, 0x120D, "01020304", command.m_Data = 0x01020304);
  EXPECT_COMMAND(CCmdServerEchoReply, 0x120C, "05060708", command.m_Data = 0x05060708);
  EXPECT_COMMAND(CCmdServerInfoRequest, 0x1209, "", );
  EXPECT_COMMAND(CCmdServerInfoResponse, 0x1208, "017300 0102 00000003 00000004 FFFFFFFB",
                 command.m_ServiceIP = L"s", command.m_ServicePort = 0x0102, command.m_Value = 3,
                 command.m_MaxOnlineNum = 4, command.m_OnlineCount = -5);
  EXPECT_COMMAND(CCmdServerShutdown, 0x1219, "", );

  EXPECT_COMMAND(CCmdHostnameRequest, 0x1000, "09", command.m_ServerType = 9);
  EXPECT_COMMAND(CCmdHostnameResponse, 0x1001, "0A 016800 1F90", command.m_ServerType = 10,
                 command.m_IP = L"h", command.m_Port = 8080);
  EXPECT_COMMAND(CCmdSelectServerRequest, 0x1047, "00000001 00000002 016100 016200 016300",
                 command.m_Value1 = 1, command.m_Value2 = 2, command.m_Text1 = L"a",
                 command.m_Text2 = L"b", command.m_Text3 = L"c");
  EXPECT_COMMAND(CCmdSelectServerReply, 0x1048, "017400 00000003 00000001 00000002",
                 command.m_Text = L"t", command.m_Value1 = 1, command.m_Value2 = 2,
                 command.m_Value3 = 3);
  EXPECT_COMMAND(CCmdServerListRequest, 0x1049, "", );
  EXPECT_COMMAND(CCmdServerListReply, 0x104A,
                 "00000011 017800 00000001 "
                 "01 00000001 00000002 00000003 00000004 017900 010203040506",
                 command.m_Value = 0x11, command.m_Text = L"x",
                 command.m_Servers[{{1, 2, 3, 4, 5, 6}}] = filledServerEntry());
  EXPECT_COMMAND(CCmdInGamePlayerCountRequest, 0x1200, "00000021", command.m_Value = 0x21);
  EXPECT_COMMAND(CCmdInGamePlayerCountResponse, 0x1201, "00000001 FFFFFFFE", command.m_Value1 = 1,
                 command.m_Value2 = -2);
  EXPECT_COMMAND(CCmdPlayerCountOnLineRequest, 0x1202, "", );
  EXPECT_COMMAND(CCmdPlayerCountOnLineResponse, 0x1203, "00000022", command.m_Count = 0x22);
  EXPECT_COMMAND(CCmdServerBusy, 0x1204, "016200", command.m_Text = L"b");
  EXPECT_COMMAND(CCmdUdpServerConnectOk, 0x121A, "016F00", command.m_Text = L"o");
  EXPECT_COMMAND(CCmdUdpServerConnectFail, 0x121B, "016600", command.m_Text = L"f");
  EXPECT_COMMAND(CCmdHeartEvent, 0x181B, "", );
  EXPECT_COMMAND(CCmdHeartReply, 0x181C, "", );
  EXPECT_COMMAND(CCmdVoidDataRequest, 0x1041, "00000001 00000002 00000001 07", command.Value1 = 1,
                 command.Value2 = 2, command.Data.Write(std::uint8_t{7}));
  EXPECT_COMMAND(CCmdVoidDataReply, 0x1042, "00000003 00000004 00000002 0708", command.Value1 = 3,
                 command.Value2 = 4, command.Data.Write(std::uint16_t{0x0708}));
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

TEST(ServerCommands, TakeAHeadThatEndsBeforeItsClientIndex) {
  CCmdHead head(0x1000);
  head.SetClientIndex(7);
  EXPECT_TRUE(test::readsWhole(head, "0002"));
  EXPECT_EQ(head.GetClientIndex(), 7);
  EXPECT_TRUE(test::readsWhole(head, "0002 0009"));
  EXPECT_EQ(head.GetClientIndex(), 9);
  EXPECT_FALSE(test::readsWhole(head, "0003 0009"));
  EXPECT_FALSE(test::readsWhole(head, "00"));
  // Half an index would be read as the next field.
  CCmdPackager half = test::packageOf("0002 00");
  half.SetCmdID(0x1000);
  EXPECT_FALSE(head.Read(&half));
  // A command with fields of its own still needs them.
  CCmdHostnameRequest request;
  EXPECT_FALSE(test::readsWhole(request, "0002"));
}

/// Hosts reach the fields of a command in place, at the offsets that their declarations give:
/// after the head's version, id and client index, and its two addresses.
TEST(ServerCommands, KeepTheirFieldsWhereHostsCompiledThem) {
  const CCmdHostnameRequest request;
  const auto offset = reinterpret_cast<const char*>(&request.m_ServerType) -
                      reinterpret_cast<const char*>(&request);
  EXPECT_EQ(offset, static_cast<std::ptrdiff_t>(sizeof(void*) + 3 * sizeof(std::uint16_t) + 2 +
                                                2 * sizeof(zek::Uuid)));
}

/// Game modules keep server entries in containers of their own, and make and destroy them through
/// the library.
TEST(ServerRecords, ExportTheMakingAndDestroyingOfAServerEntry) {
  const platform::Library library(L"zekcommon.dll");
  ASSERT_TRUE(library) << library.error();
  EXPECT_NE(library.find<void()>("_ZN18PlatformServerInfoC1Ev"), nullptr);
  EXPECT_NE(library.find<void()>("_ZN18PlatformServerInfoD1Ev"), nullptr);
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
