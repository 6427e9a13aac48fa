#include <gmock/gmock.h>

#include <thread>

#include "EchoEnds.h"
#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Environment.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/common/framework/UdpCommandSocket.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Sets a setting for as long as it lives.
struct Setting {
  Setting(const char* name, const std::string& text) : name(name) {
    platform::setEnvironment(name, text);
  }
  ~Setting() { platform::setEnvironment(name, std::nullopt); }

  const char* name;
};

class CommandServer : public testing::Test {
 protected:
  void TearDown() override { server_->close(); }

  bool serveUntil(auto done) {
    return test::waitUntil([&] {
      server_->onTick(0);
      return done();
    });
  }

  bool serveUntilClientsAre(int count) {
    return serveUntil([&] { return server_->GetClientCount() == count; });
  }

  void play(const char* scenario) {
    auto peer =
        test::Peer::python("command_client.py", {scenario, std::to_string(server_->port())});
    ASSERT_TRUE(serveUntil([&] { return peer.hasEnded(); }));
    EXPECT_EQ(peer.wait(), 0);
    EXPECT_TRUE(serveUntilClientsAre(0));
  }

  zek::Handle<test::EchoClient> connectClient() {
    const int before = server_->GetClientCount();
    zek::Handle<test::EchoClient> client = new test::EchoClient;
    EXPECT_TRUE(client->connect(L"127.0.0.1", server_->port(), true));
    EXPECT_TRUE(serveUntilClientsAre(before + 1));
    return client;
  }

  bool awaitReply(test::EchoClient* client) {
    return serveUntil([&] {
      client->onTick(0);
      return !client->replies.empty();
    });
  }

  test::LogCapture log_;
  const zek::Handle<test::EchoServer> server_ = new test::EchoServer;
};

TEST_F(CommandServer, KeepsALargePackageAndManyEchoesInOrderForAStalledReader) {
  play("flood");
}

TEST_F(CommandServer, JoinsPacketsFromSmallFragments) {
  play("trickle");
}

TEST_F(CommandServer, TakesPacketsWholeInAFrameAndSpreadOverSeveral) {
  play("cuts");
}

TEST_F(CommandServer, ClosesOnlyTheClientWhoseFrameIsDamaged) {
  play("damage");
  EXPECT_TRUE(log_.contains("Data CRC Error!"));
}

TEST_F(CommandServer, AnswersFifteenHundredClientsAndForgetsThem) {
  // Wine polls so slowly that this many would take minutes.
  const std::ptrdiff_t descriptors = test::openDescriptorCount();
  std::vector<zek::Handle<test::EchoClient>> clients(test::onWindows() ? 100 : 1500);
  for (std::uint32_t i = 0; i < clients.size(); ++i) {
    clients[i] = new test::EchoClient;
    ASSERT_TRUE(clients[i]->connect(L"127.0.0.1", server_->port(), true));
    ASSERT_TRUE(clients[i]->sendEcho(i));
    if (i % 50 == 49) {
      ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(i) + 1));
    }
  }
  ASSERT_TRUE(serveUntil([&] {
    for (const auto& client : clients) client->onTick(0);
    return std::ranges::none_of(clients, [](const auto& each) { return each->replies.empty(); });
  }));
  for (std::uint32_t i = 0; i < clients.size(); ++i)
    EXPECT_THAT(clients[i]->replies, ElementsAre(i));

  clients.clear();
  EXPECT_TRUE(serveUntilClientsAre(0));
  EXPECT_EQ(test::openDescriptorCount(), descriptors);
}

TEST_F(CommandServer, SendsToAndDropsQuietClientsWhenTheServerActsOnThemBetweenTicks) {
  const auto sender = connectClient();
  test::EchoServer::Guest* const sendersGuest = server_->newest;
  const auto listener = connectClient();
  test::EchoServer::Guest* const listenersGuest = server_->newest;
  for (int i = 0; i < 10; ++i) server_->onTick(0);

  // Neither socket has anything to say: only the server's own calls can wake them.
  CCmdServerEchoReply reply;
  reply.m_Data = 7;
  ASSERT_TRUE(reply.Send(listenersGuest));
  EXPECT_TRUE(awaitReply(listener));
  EXPECT_THAT(listener->replies, ElementsAre(7u));

  sendersGuest->close();
  EXPECT_TRUE(serveUntilClientsAre(1));
  EXPECT_TRUE(test::waitUntil([&] {
    sender->onTick(0);
    return sender->getConnectionState() != sender->Connected;
  }));
}

TEST_F(CommandServer, ClosesClientsThatAnnounceHugePacketsAndGivesTheirMemoryBack) {
  // A first client makes what the server keeps for all.
  const auto first = connectClient();
  ASSERT_TRUE(first->sendEcho(1));
  ASSERT_TRUE(awaitReply(first));
  first->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  const std::uint64_t memory = platform::workingSetBytes();
  const std::uintmax_t disk = test::openFileBytes();

  play("hog");
  EXPECT_LE(platform::workingSetBytes(), memory + memory / 10);
  EXPECT_LE(test::openFileBytes(), disk + disk / 10);
  EXPECT_EQ(log_.warnings(),
            test::LogCapture::Lines(10,
                                    "Refused a packet of 2147483632 bytes, over the limit of "
                                    "10551296"));
}

TEST_F(CommandServer, ClosesAConnectionThatCompletesNoPacketForItsTime) {
  test::ManualClock clock;
  const auto honest = connectClient();
  const auto silent = test::connectTo(server_->port());
  const auto trickler = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(3));

  const auto tick = [&](unsigned int ms) {
    clock.advance(ms);
    server_->onTick(0);
  };
  for (int second = 1; second < 60; ++second) {
    ASSERT_TRUE(test::sendAll(trickler, "x"));
    if (second % 30 == 0) {
      ASSERT_TRUE(honest->sendEcho(second));
      ASSERT_TRUE(awaitReply(honest));
    }
    tick(1000);
  }
  tick(999);
  EXPECT_EQ(server_->GetClientCount(), 3);
  tick(1);
  EXPECT_EQ(server_->GetClientCount(), 1);
  EXPECT_EQ(test::receiveUpTo(silent, 1), "");
  EXPECT_EQ(test::receiveUpTo(trickler, 1), "");
  EXPECT_THAT(log_.warnings(), ElementsAre(HasSubstr("completed no packet in 60000 ms"),
                                           HasSubstr("completed no packet in 60000 ms")));

  // A shorter time, for the next connection; the honest client keeps its own.
  const Setting shorter("ZEK_COMMAND_IDLE_SECONDS", "5");
  const auto second = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(2));
  tick(4999);
  EXPECT_EQ(server_->GetClientCount(), 2);
  tick(1);
  EXPECT_EQ(server_->GetClientCount(), 1);
  honest->replies.clear();
  ASSERT_TRUE(honest->sendEcho(7));
  ASSERT_TRUE(awaitReply(honest));
  EXPECT_THAT(honest->replies, ElementsAre(7));
}

TEST_F(CommandServer, TimesOutManySilentClientsOnTimeAfterItClosesAndListensAgain) {
  test::ManualClock clock;
  const auto early = test::connectTo(server_->port());
  ASSERT_TRUE(serveUntilClientsAre(1));
  clock.advance(30000);
  server_->close();
  ASSERT_TRUE(server_->listen(0, 100));

  const auto honest = connectClient();
  std::vector<platform::net::UniqueSocket> silent(test::onWindows() ? 50 : 500);
  for (std::size_t i = 0; i < silent.size(); ++i) {
    silent[i] = test::connectTo(server_->port());
    // The queue of connections waiting to be accepted is short.
    if (i % 50 == 49) {
      ASSERT_TRUE(serveUntilClientsAre(static_cast<int>(i) + 2));
    }
  }
  for (int second = 1; second <= 59; ++second) {
    clock.advance(1000);
    if (second == 45) {
      ASSERT_TRUE(honest->sendEcho(1) && awaitReply(honest));
    }
    server_->onTick(0);
  }
  clock.advance(999);
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), static_cast<int>(silent.size()) + 1);
  clock.advance(1);
  server_->onTick(0);
  EXPECT_EQ(server_->GetClientCount(), 1);
  EXPECT_EQ(log_.warnings().size(), silent.size());
  EXPECT_EQ(test::receiveUpTo(silent.back(), 1), "");
}

TEST_F(CommandServer, RefusesConnectionsWhileASettingIsMalformed) {
  for (const char* name : {"ZEK_COMMAND_PACKET_LIMIT", "ZEK_COMMAND_IDLE_SECONDS"}) {
    for (const char* text : {"", "0", "-5", "12x", "0x100", "99999999999"}) {
      log_.clear();
      const Setting setting(name, text);
      const int refusals = server_->refusals;
      const auto client = test::connectTo(server_->port());
      ASSERT_TRUE(serveUntil([&] { return server_->refusals > refusals; })) << name << text;
      EXPECT_EQ(test::receiveUpTo(client, 1), "");
      EXPECT_THAT(log_.errors(), ElementsAre(HasSubstr(name)));
    }
  }
  EXPECT_EQ(server_->GetClientCount(), 0);
  const auto client = connectClient();
  ASSERT_TRUE(client->sendEcho(3));
  ASSERT_TRUE(awaitReply(client));
}

TEST_F(CommandServer, ClosesALiveClientThatItAbandons) {
  const auto client = connectClient();
  server_->Abandon(server_->newest);
  EXPECT_EQ(server_->GetClientCount(), 0);
  EXPECT_TRUE(serveUntil([&] {
    client->onTick(0);
    return client->isInvalid();
  }));
  EXPECT_FALSE(client->sendEcho(1));
}

TEST_F(CommandServer, DeliversWhatItSendsAFreshClientJustBeforeClosingIt) {
  const auto client = connectClient();
  CCmdServerEchoReply farewell;
  farewell.m_Data = 7;
  ASSERT_TRUE(farewell.Send(server_->newest));
  server_->newest->close();
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(7u));
}

TEST_F(CommandServer, RefusesASendFromAnotherThread) {
  const auto client = connectClient();
  std::thread([&] { EXPECT_FALSE(client->sendEcho(1)); }).join();
  EXPECT_THAT(log_.errors(), ElementsAre("Command Send Error:0x120d, Invoke on Wrong Thread"));

  EXPECT_TRUE(client->sendEcho(2));
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(2));
}

TEST_F(CommandServer, KeepsAReconnectedServerFiledWhenItsOldSocketEnds) {
  zek::Uuid id;
  id.generate();
  const auto connectAsServer = [&] {
    auto client = connectClient();
    server_->newest->peerServerId_ = id;
    server_->SetFrameworkSocket(server_->newest);
    return client;
  };
  const auto old = connectAsServer(), successor = connectAsServer();

  old->close();
  ASSERT_TRUE(serveUntilClientsAre(1));
  EXPECT_TRUE(server_->GetFrameworkSocket(id.node) == server_->newest);

  successor->close();
  ASSERT_TRUE(serveUntilClientsAre(0));
  EXPECT_TRUE(server_->GetAllFrameworkSocket()->empty());
}

TEST_F(CommandServer, ReadsAddressFiles) {
  const test::TempFolder folder;
  const auto path = [&](const char* name) { return platform::fromPath(folder / name); };
  const auto admits = [&](zek::Ipv4Address host) { return server_->permission({host, 1}); };
  test::writeFile(folder / "refused",
                  "# comment\n127.0.0.2 255.255.255.255\nrubbish\n10.0.0.7, 255.255.255.255\n");
  test::writeFile(folder / "permitted",
                  "  # comment\n127.0.0.0\t255.0.0.0\r\n10.0.0.300 255.255.255.255\n10.0.0.0\n");

  // Without a file of refused addresses nobody is refused.
  server_->AddRejectAddressFrom(path("missing").c_str());
  EXPECT_TRUE(admits({10, 0, 0, 1}));

  server_->AddRejectAddressFrom(path("refused").c_str());
  server_->AddPermissionAddressFrom(path("permitted").c_str());
  EXPECT_TRUE(admits({127, 0, 0, 1}));
  EXPECT_FALSE(admits({127, 0, 0, 2}));
  EXPECT_FALSE(admits({10, 0, 0, 1}));
  // Not taken modulo 256.
  EXPECT_FALSE(admits({10, 0, 0, 44}));
  EXPECT_TRUE(log_.contains("Reject Address: 127.0.0.2 & 255.255.255.255"));
  EXPECT_TRUE(log_.contains("网络接受地址 127.0.0.0 & 255.0.0.0"));
  EXPECT_THAT(
      log_.warnings(),
      ElementsAre(HasSubstr("Open file '" + platform::toUtf8(path("missing")) + "' error，"),
                  "Line 4 of '" + platform::toUtf8(path("refused")) +
                      "' is skipped, since an address in it is followed by other characters: "
                      "10.0.0.7, 255.255.255.255",
                  "Line 3 of '" + platform::toUtf8(path("permitted")) +
                      "' is skipped, since a number in it is not from 0 to 255: 10.0.0.300 "
                      "255.255.255.255"));
  EXPECT_THAT(log_.errors(), ElementsAre());
  EXPECT_TRUE(log_.contains("安装网络接受地址(127.0.0.1:0)...(" +
                            platform::toUtf8(path("permitted")) + ")"));
  EXPECT_TRUE(log_.contains("Install Reject Address(127.0.0.1:0)...(" +
                            platform::toUtf8(path("refused")) + ")"));
}

TEST(CommandServerPermissions, AFileOfPermittedNetworksThatGivesNoneAdmitsNobody) {
  const test::TempFolder folder;
  const struct {
    const char* text;  // no file when null
    const char* error;
  } cases[] = {
      {nullptr, "' permits no network, so it admits nobody."},
      {"# all\n\n", "' permits no network, so it admits nobody."},
      {"# CIDR\n127.0.0.0/8\n", "' permits no network (line 2: 127.0.0.0/8), so it admits nobody."},
      {"127.0.0.1\n", "' permits no network (line 1: 127.0.0.1), so it admits nobody."},
      {"127.0.0.1,127.0.0.2\n",
       "' permits no network (line 1: 127.0.0.1,127.0.0.2), so it admits nobody."},
      // A comma is no part of an address: the second address is not the first one's mask.
      {"127.0.0.1, 127.0.0.2\n",
       "' permits no network (line 1: 127.0.0.1, 127.0.0.2), so it admits nobody."},
      {"127.0.0.257 255.255.255.255\n",
       "' permits no network (line 1: 127.0.0.257 255.255.255.255), so it admits nobody."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    test::LogCapture log;
    const zek::Handle<test::EchoServer> server = new test::EchoServer;
    const std::filesystem::path file = folder / "permitted";
    std::filesystem::remove(file);
    if (c.text) test::writeFile(file, c.text);
    server->AddPermissionAddressFrom(platform::fromPath(file).c_str());
    for (const zek::Ipv4Address host : {zek::Ipv4Address{127, 0, 0, 1}, {127, 0, 1, 1}}) {
      EXPECT_FALSE(server->permission({host, 1}));
    }
    EXPECT_THAT(log.errors(),
                ElementsAre("'" + platform::toUtf8(platform::fromPath(file)) + c.error));

    // A network that the host permits afterwards is admitted, and only that.
    test::writeFile(file, "127.0.0.0 255.0.0.0\n");
    server->AddPermissionAddressFrom(platform::fromPath(file).c_str());
    EXPECT_TRUE(server->permission({{127, 0, 0, 1}, 1}));
    EXPECT_FALSE(server->permission({{10, 0, 0, 1}, 1}));
    server->close();
  }
}

class Proxy : public CommandServer {
 protected:
  static std::uint16_t portOf(test::Peer& proxy) {
    return static_cast<std::uint16_t>(std::stoi(proxy.readLine()));
  }

  /// A client whose exchange with the proxy has ended, one way or the other.
  zek::Handle<test::EchoClient> connectThrough(std::uint16_t proxy, std::uint16_t target,
                                               const wchar_t* password, bool blocking = true) {
    zek::Handle<test::EchoClient> client = new test::EchoClient;
    client->SetProxy(L"127.0.0.1", proxy, L"ann", password);
    EXPECT_TRUE(client->connect(L"127.0.0.1", target, blocking));
    EXPECT_TRUE(serveUntil([&] {
      client->onTick(0);
      return client->timesWorking > 0 || client->isInvalid();
    }));
    return client;
  }
};

TEST_F(Proxy, CarriesAnEchoWithAndWithoutAPassword) {
  auto open = test::Peer::python("socks_proxy.py");
  auto locked = test::Peer::python("socks_proxy.py", {"ann", "sesame"});
  for (const auto& [port, password] : {std::pair{portOf(open), L""}, {portOf(locked), L"sesame"}}) {
    for (const bool blocking : {true, false}) {
      const auto client = connectThrough(port, server_->port(), password, blocking);
      ASSERT_TRUE(client->sendEcho(42));
      ASSERT_TRUE(awaitReply(client));
      EXPECT_THAT(client->replies, ElementsAre(42));
      EXPECT_EQ(client->timesWorking, 1);
      EXPECT_EQ(client->GetPort(), port);
    }
  }
}

TEST_F(Proxy, ClosesWhenTheProxyRefuses) {
  auto locked = test::Peer::python("socks_proxy.py", {"ann", "sesame"});
  const std::uint16_t proxy = portOf(locked);
  const test::LoopbackPort closed;
  const std::pair<std::uint16_t, std::wstring> attempts[] = {
      {server_->port(), L"wrong"},
      {server_->port(), L""},
      {server_->port(), std::wstring(256, L'x')},
      {closed.port(), L"sesame"},
  };
  for (const auto& [target, password] : attempts) {
    const auto client = connectThrough(proxy, target, password.c_str());
    EXPECT_EQ(client->timesWorking, 0);
    EXPECT_TRUE(client->isInvalid());
  }
}

TEST_F(Proxy, LeavesTheBytesBehindItsReplyToTheStream) {
  auto proxy = test::Peer::python("hasty_proxy.py");
  const zek::Handle<test::EchoClient> client = new test::EchoClient;
  client->SetProxy(L"127.0.0.1", portOf(proxy), L"", L"");
  ASSERT_TRUE(client->connect(L"10.0.0.7", 3500, true));
  ASSERT_TRUE(awaitReply(client));
  EXPECT_THAT(client->replies, ElementsAre(77));
}

/// A socket is a task that its system holds by handle, so none can be copied or moved.
template <class... Sockets>
void expectNeitherCopiedNorMoved() {
  EXPECT_FALSE((std::is_copy_constructible_v<Sockets> || ...));
  EXPECT_FALSE((std::is_copy_assignable_v<Sockets> || ...));
  EXPECT_FALSE((std::is_move_constructible_v<Sockets> || ...));
  EXPECT_FALSE((std::is_move_assignable_v<Sockets> || ...));
}

TEST(Sockets, AreNeitherCopiedNorMoved) {
  expectNeitherCopiedNorMoved<CCommandSocket, CFrameworkClientSocket, CFrameworkClientProxySocket,
                              CFrameworkServerSocket, UdpClientSocket, UdpServerSocket>();
}

}  // namespace
