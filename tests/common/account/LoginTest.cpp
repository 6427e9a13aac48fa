#include <gmock/gmock.h>

#include "common/Payload.h"
#include "core_support/LogCapture.h"
#include "support/Wait.h"
#include "zek/common/account/Account.h"
#include "zek/common/account/AccountCommands.h"
#include "zek/common/account/LoginCommands.h"
#include "zek/common/account/UserDataSubCommands.h"
#include "zek/common/framework/CmdVoidData.h"
#include "zek/common/framework/FrameworkClientProxySocket.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/core/Thread.h"

namespace {

using test::Bytes;
using testing::ElementsAre;

/// A player's records, large enough that the reply spans several blocks.
CCmdLoginSuccess success() {
  CCmdLoginSuccess reply;
  reply.Identifier.generate();
  reply.Global.Text2 = L"second";
  reply.Global.LastServers = {3, 1};
  reply.VuzeDariRad.Text6 = L"device";
  for (int i = 0; i < 1500; ++i) {
    FGameItem item;
    item.Name = (L"item number " + std::to_wstring(i)).c_str();
    item.Count = i;
    reply.Account.Items.push_back(item);
  }
  FGameTraining training;
  training.GameId = 12;
  reply.Account.TrainingRecords[12] = training;
  FGameTrade trade;
  trade.Name = L"bat";
  reply.Shop.ShopTrades[L"bat"] = trade;
  reply.Shop.InPurchaseTrades.resize(2);
  reply.Integer2 = -5;
  return reply;
}

/// The platform server's side: it answers a login and keeps what a logout hands back.
class LoginServer : public CFrameworkServerSocket {
 public:
  LoginServer() : CFrameworkServerSocket(L"127.0.0.1", 0) {
    analyser_.Install(CCmdLogin::kCommandId, CCmdLogin::CCmdLogin_ProcessSocket, answer, 0, 0);
    analyser_.Install(CCmdLogout::kCommandId, CCmdLogout::CCmdLogout_ProcessSocket, keep,
                      reinterpret_cast<platform::UserWord>(this), 0);
    EXPECT_TRUE(listen(0, 10));
  }

  std::uint16_t port() const {
    zek::SocketAddress address;
    platform::net::localAddress(getSocket(), address);
    return address.port();
  }

  std::vector<CCmdLogout> logouts;

 private:
  static void answer(CCommandSocket* socket, CCmdHead* command, platform::UserWord,
                     platform::UserWord) {
    const auto& login = *static_cast<CCmdLogin*>(command);
    EXPECT_STREQ(login.Text1, L"ann");
    EXPECT_STREQ(login.Text2, L"sesame");
    CCmdLoginSuccess reply = success();
    reply.SetAccountName(login.Text1);
    EXPECT_TRUE(socket->send(reply));
  }

  static void keep(CCommandSocket*, CCmdHead* command, platform::UserWord server,
                   platform::UserWord) {
    reinterpret_cast<LoginServer*>(server)->logouts.push_back(*static_cast<CCmdLogout*>(command));
  }

  struct Guest : CFrameworkClientSocket {
    explicit Guest(CCmdAnalyserSocket* analyser) : CFrameworkClientSocket(analyser) {}
  };

  void onAccept() override {
    const zek::Handle<Guest> guest = new Guest(&analyser_);
    EXPECT_TRUE(accept(guest));
  }

  CCmdAnalyserSocket analyser_;
};

/// The host's side, which files the records of its player in an account.
class LoginClient : public CFrameworkClientProxySocket {
 public:
  LoginClient() : CFrameworkClientProxySocket(&analyser_) {
    bindRunThreadId(zek::Thread::getCurrentThreadId());
    analyser_.Install(CCmdLoginSuccess::kCommandId,
                      CCmdLoginSuccess::CCmdLoginSuccess_ProcessSocket, file, 0, 0);
  }

  const zek::Handle<CAccount> account = CAccount::createInstance();
  int replies = 0;
  zek::WideString accountName;

 private:
  static void file(CCommandSocket* socket, CCmdHead* command, platform::UserWord,
                   platform::UserWord) {
    auto& client = *static_cast<LoginClient*>(socket);
    auto& reply = *static_cast<CCmdLoginSuccess*>(command);
    ++client.replies;
    client.accountName = reply.GetAccountName();
    client.account->setId(reply.Identifier);
    client.account->Account = reply.Account;
    client.account->Global = reply.Global;
    client.account->VuzeDariRad = reply.VuzeDariRad;
  }

  CCmdAnalyserSocket analyser_;
};

TEST(Login, HandsThePlayersRecordsToTheHostAndBack) {
  const zek::Handle<LoginServer> server = new LoginServer;
  const zek::Handle<LoginClient> client = new LoginClient;
  ASSERT_TRUE(client->connect(L"127.0.0.1", server->port(), true));
  const auto serveUntil = [&](auto done) {
    return test::waitUntil([&] {
      server->onTick(0);
      client->onTick(0);
      return done();
    });
  };

  CCmdLogin login;
  login.Text1 = L"ann";
  login.Text2 = L"sesame";
  ASSERT_TRUE(client->send(login));
  ASSERT_TRUE(serveUntil([&] { return client->replies == 1; }));
  const CCmdLoginSuccess sent = success();
  EXPECT_GT(test::fromHex(test::written(sent)).size(), 65536u);
  EXPECT_STREQ(client->accountName, L"ann");
  EXPECT_EQ(test::written(client->account->Account), test::written(sent.Account));
  EXPECT_EQ(test::written(client->account->Global), test::written(sent.Global));

  CCmdLogout logout;
  logout.Account = client->account->Account;
  logout.Global = client->account->Global;
  logout.VuzeDariRad = client->account->VuzeDariRad;
  ASSERT_TRUE(client->send(logout));
  ASSERT_TRUE(serveUntil([&] { return server->logouts.size() == 1; }));
  EXPECT_EQ(test::written(server->logouts[0]), test::written(logout));
  EXPECT_STREQ(server->logouts[0].VuzeDariRad.Text6, L"device");
  server->close();
}

TEST(Login, RepliesHaveTheirSizesWhenNew) {
  EXPECT_EQ(test::fromHex(test::written(CCmdLoginSuccess())).size(), 296u);
  EXPECT_EQ(test::fromHex(test::written(CCmdLogout())).size(), 270u);
  CCmdMaintainReply maintain;
  EXPECT_EQ(test::fromHex(test::written(maintain)).size(), 534u);
  maintain.MatchData4.Text1 = L"never sent";
  EXPECT_EQ(test::fromHex(test::written(maintain)).size(), 534u);
}

TEST(Login, DecodesAKindOfLoginOnlyUnderItsOwnId) {
  const CCmdGuestLogin guest(0x1004);
  CCmdPackager package;
  ASSERT_TRUE(guest.Write(&package));
  package.SetCmdID(guest.GetID());
  int calls = 0;
  const auto count = [](CCmdHead*, platform::UserWord calls, platform::UserWord) {
    ++*reinterpret_cast<int*>(calls);
  };
  test::LogCapture log;
  const auto user = reinterpret_cast<platform::UserWord>(&calls);
  EXPECT_FALSE(CCmdGuestLogin::CCmdGuestLogin_Process(&package, count, user, 0));
  package = test::packageOf(test::payloadOf(package));
  package.SetCmdID(0x1004);
  EXPECT_TRUE(CCmdMacLogin::CCmdMacLogin_Process(&package, count, user, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(log.messages(), ElementsAre("指令(0x1003)解析出错"));
}

TEST(Login, UserDataRidesInDataCommandsWhereTextsAreLonger) {
  CmdGetUserDataReply userData;
  const std::wstring long1001(1001, L'x');
  userData.Text = long1001.c_str();
  CCmdVoidDataReply reply;
  ASSERT_TRUE(userData.Write(&reply.Data));
  CCmdPackager package;
  ASSERT_TRUE(reply.Write(&package));
  package.SetCmdID(reply.GetID());
  CCmdVoidDataReply received;
  ASSERT_TRUE(received.Read(&package));
  CmdGetUserDataReply unpacked;
  ASSERT_TRUE(unpacked.Read(&received.Data));
  EXPECT_EQ(unpacked.Text.getLength(), 1001);

  CCmdLoginFail fail;
  fail.Text1 = long1001.c_str();
  EXPECT_FALSE(test::readsWhole(fail, test::written(fail)));
}

}  // namespace
