#include <filesystem>

#include "Endpoint.h"
#include "core_support/LogCapture.h"
#include "support/OwnNetwork.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "zek/net/NetTcpConnection.h"
#include "zek/net/NetTcpSystem.h"
#include "zek/net/NetUdpSystem.h"
#include "zek/net/NetXtcpSystem.h"

namespace {

using test::Endpoint;
using Diary = Endpoint::Diary;

/// Any registered message can travel.
zek::Handle<zek::NetStart> anyMessage() {
  return zek::NetStart::createInstance();
}

class NetModuleTest : public testing::TestWithParam<const char*> {
 protected:
  test::LogCapture log;
  Endpoint server{GetParam()};
  Endpoint client{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Transports, NetModuleTest, test::kTransports,
                         [](const auto& info) { return std::string(info.param); });

TEST_P(NetModuleTest, ASessionGoesFromFreeToEndedAndIsFreedByClosing) {
  const auto session = client.newSession();
  const zek::NetAddress address(L"127.0.0.1", server.port);
  EXPECT_FALSE(session->accept());
  ASSERT_TRUE(session->connect(address, {}));
  EXPECT_FALSE(session->connect(address, {}));
  EXPECT_FALSE(session->send(anyMessage()));
  EXPECT_EQ(client.module->getNetSession(session->getClientId()), session);

  ASSERT_TRUE(server.tickUntil([&] { return !server.accepted.empty(); }));
  ASSERT_TRUE(client.tickUntil([&] { return session->isConnected(); }));
  EXPECT_EQ(server.accepted[0]->getNetAddress().ip, address.ip);
  EXPECT_EQ(server.accepted[0]->getPeerSocketId(), client.socketId);
  EXPECT_EQ(session->getPeerSocketId(), server.socketId);

  server.accepted[0]->close();
  EXPECT_EQ(client.takeDiary(1), Diary{"Evt_NetClosed"});
  EXPECT_EQ(client.module->getNetSessionCount(), 0);
  EXPECT_FALSE(session->send(anyMessage()));
  EXPECT_FALSE(session->connect(address, {}));
  session->close();
  EXPECT_TRUE(session->connect(address, {}));
  EXPECT_EQ(server.takeDiary(0), Diary{});
}

TEST_P(NetModuleTest, WhatIsSentJustBeforeClosingArrivesFirst) {
  if (GetParam() == std::string("udp")) {
    GTEST_SKIP() << "A UDP close drops what its connection has not sent yet, as peers expect.";
  }
  for (int round = 0; round < 10; ++round) {
    const auto session = client.connectTo(server);
    EXPECT_TRUE(session->send(anyMessage()));
    session->close();
    ASSERT_EQ(server.takeDiary(2), (Diary{"NetStart", "Evt_NetClosed"}));
  }
}

TEST_P(NetModuleTest, ATakenPortGivesAShutdownWithoutAStart) {
  const Endpoint second(GetParam(), server.port);
  EXPECT_EQ(second.port, 0);
  EXPECT_EQ(second.diary, Diary{"Evt_NetShutdown"});
}

TEST_P(NetModuleTest, AHostThatDoesNotResolveFailsTheConnect) {
  ASSERT_TRUE(client.newSession()->connect({L"not a host", 1}, {}));
  EXPECT_EQ(client.takeDiary(1), Diary{"Evt_NetConnectFail"});
  EXPECT_EQ(client.module->getNetSessionCount(), 0);
}

TEST_P(NetModuleTest, APeerThatNobodyAcceptsIsClosed) {
  server.acceptsPeers = false;
  ASSERT_TRUE(client.newSession()->connect({L"127.0.0.1", server.port}, {}));
  server.tickUntil([&] {
    client.tick();
    return !client.diary.empty();
  });
  EXPECT_EQ(client.diary, Diary{"Evt_NetClosed"});
}

TEST_P(NetModuleTest, ASessionThatOnlyTheModuleHoldsMayCloseInItsOwnHandler) {
  struct Closer {
    void onMessage(zek::NetStart*) {
      session->close();
      EXPECT_TRUE(session->isInvalid());
      throw zek::Exception(L"The handler gave up.");
    }
    zek::NetSession* session;
  };
  const auto session = client.connectTo(server);
  Closer closer{server.accepted[0]};
  closer.session->getMessageDispenser().setMessageHandler(&closer, &Closer::onMessage);
  server.accepted.clear();

  session->send(anyMessage());
  ASSERT_TRUE(server.tickUntil([&] { return server.module->getNetSessionCount() == 0; }));
  EXPECT_EQ(client.takeDiary(1), Diary{"Evt_NetClosed"});
  EXPECT_TRUE(log.contains("The handler gave up."));
}

TEST_P(NetModuleTest, AMessageWithoutAHandlerIsOnlyLogged) {
  const auto session = client.connectTo(server);
  server.accepted[0]->getMessageDispenser().clearMessageHandlers();
  server.accepted[0]->getEventDispenser().clear();
  session->send(anyMessage());
  ASSERT_TRUE(server.tickUntil([&] { return !log.warnings().empty(); }));
  EXPECT_EQ(log.warnings()[0], "[NetStart] No message handler! NetStart (127.0.0.1:" +
                                   std::to_string(server.accepted[0]->getNetAddress().port) + ")");
  EXPECT_TRUE(server.accepted[0]->isConnected());
}

TEST_P(NetModuleTest, AVisitorMayCloseEverySession) {
  for (int i = 0; i < 3; ++i) client.connectTo(server);
  client.module->foreach (+[](zek::NetSession* session) {
    session->close();
    return false;
  });
  EXPECT_EQ(client.module->getNetSessionCount(), 2);
  client.module->foreach (+[](zek::NetSession* session) {
    session->close();
    return true;
  });
  EXPECT_EQ(client.module->getNetSessionCount(), 0);
  EXPECT_EQ(server.takeDiary(3), Diary(3, "Evt_NetClosed"));
}

// A restart listens again on the port that the module had, which another program may take.
TEST_P(NetModuleTest, StoppingAndRestartingLeavesNothingBehind) {
  if (!test::inOwnNetwork()) return;
  const auto count = [](const char* folder) {
    if (test::onWindows()) return std::ptrdiff_t{0};
    return std::distance(std::filesystem::directory_iterator(folder), {});
  };
  const auto descriptors = count("/proc/self/fd");
  const auto threads = count("/proc/self/task");

  for (int round = 0; round < 3; ++round) {
    const auto session = client.connectTo(server);
    client.module->stop();
    client.module->stop();
    EXPECT_TRUE(session->isInvalid());
    client.module->onTick(0);
    EXPECT_EQ(client.diary, Diary{"Evt_NetShutdown"});
    EXPECT_EQ(server.takeDiary(1), Diary{"Evt_NetClosed"});

    client.start();
    ASSERT_NE(client.port, 0) << testing::PrintToString(client.diary);
  }
  EXPECT_TRUE(test::waitUntil([&] {
    return count("/proc/self/fd") <= descriptors && count("/proc/self/task") <= threads;
  }));
}

TEST(NetSystem, ClosesTheConnectionThatAnotherOfItsClientIdReplaces) {
  namespace net = platform::net;
  test::LoopbackPort listener;
  listener.listen();
  const auto system = zek::NetTcpSystem::createInstance(0);
  const zek::Uuid id = zek::Uuid().generate();
  const std::ptrdiff_t descriptors = test::openDescriptorCount();
  std::vector<net::UniqueSocket> peers;
  zek::Handle<zek::NetTcpConnection> connection;
  for (std::ptrdiff_t round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    connection = zek::NetTcpConnection::createInstance();
    ASSERT_TRUE(connection->connect(L"127.0.0.1", listener.port(), true));
    peers.push_back(listener.accept());
    connection->setClientId(id);
    ASSERT_TRUE(system->addNetConnection(connection));
    ASSERT_TRUE(system->addNetConnection(connection)) << "entering it again changes nothing";
    EXPECT_EQ(system->getNetConnection(id), connection.get());
    EXPECT_EQ(net::waitReadable(peers.back().get(), 0), 0) << "the new one stays open";
    if (round > 1) {
      char byte;
      ASSERT_EQ(net::waitReadable(peers[round - 2].get(), 5000), 1);
      EXPECT_EQ(net::receive(peers[round - 2].get(), &byte, 1), 0) << "the old one was closed";
    }
    if (descriptors > 0) {
      EXPECT_EQ(test::openDescriptorCount(), descriptors + round + 1);
    }
  }
  connection->close();
  system->removeNetConnection(id);
}

// A system whose server could not listen announces its end without a start; one that ended before
// it made its server, as when it is stopped while it starts, announces nothing at all.
TEST(NetSystem, AnnouncesNothingWhenItEndsBeforeItMadeItsServer) {
  const zek::Handle<zek::NetSystem> systems[] = {zek::NetTcpSystem::createInstance(0),
                                                 zek::NetUdpSystem::createInstance(0),
                                                 zek::NetXtcpSystem::createInstance(0)};
  for (const auto& system : systems) {
    SCOPED_TRACE(&system - systems);
    system->exit();
    EXPECT_FALSE(system->getMessagePipe().getClientPort().popMessage());
  }
}

TEST(NetModuleFactory, PicksTheKindWhateverTheCaseAndFallsBackOnXtcp) {
  EXPECT_TRUE(zek::Handle<zek::NetTcpModule>(zek::createNetModule(L"TcP", 0)));
  EXPECT_TRUE(zek::Handle<zek::NetXtcpModule>(zek::createNetModule(L"", 0)));
  EXPECT_TRUE(zek::Handle<zek::NetXtcpModule>(zek::createNetModule(L"tcp ", 0)));
}

TEST(NetTcpModule, SkipsWhatItCannotDecodeAndEndsABrokenStream) {
  const std::pair<const char*, Diary> cases[] = {
      {"undecodable", {"NetShutdown", "NetShutdown", "Evt_NetClosed"}},
      {"negative-length", {"NetShutdown", "Evt_NetError"}},
      {"bad-checksum", {"NetShutdown", "Evt_NetError"}},
      {"half-a-packet", {"NetShutdown", "Evt_NetClosed"}},
      {"half-a-frame", {"NetShutdown", "Evt_NetClosed"}},
  };
  Endpoint server("tcp");
  for (const auto& [fault, expected] : cases) {
    auto peer = test::Peer::python("faulty_sender.py", {std::to_string(server.port), fault});
    EXPECT_EQ(server.takeDiary(expected.size()), expected) << fault;
    EXPECT_EQ(peer.wait(), 0) << fault;
  }
}

}  // namespace
