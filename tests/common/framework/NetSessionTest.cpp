#include "zek/common/framework/NetSession.h"

#include <numeric>
#include <thread>

#include "../../net/Streams.h"
#include "../../net/system/Endpoint.h"
#include "zek/common/framework/ServerManagement.h"

namespace {

using test::fromHex;

TEST(NetMessage, WritesOnlyTheAddressesThatAreSet) {
  const std::string one = "01000000 00000000 00000000 00000000";
  const std::string two = "02000000 00000000 00000000 00000000";
  const auto message = Msg_NetCommand::createInstance();
  EXPECT_EQ(test::streamed(*message), fromHex("00 00"));
  message->targetAddress.emplace_back().time_low = 2;
  EXPECT_EQ(test::streamed(*message), fromHex("02 02" + two + "00"));
  message->fromAddress.time_low = 1;
  message->data.convertFromHex(L"abcd");
  const test::Bytes whole = fromHex("03" + one + "02" + two + "04 ABCD");
  EXPECT_EQ(test::streamed(*message), whole);

  const auto read = Msg_NetCommand::createInstance();
  EXPECT_EQ(test::unstream(whole, *read), 0);
  EXPECT_EQ(test::unstream(fromHex("00 04 ABCD"), *read), 0) << "keeps both addresses";
  EXPECT_EQ(test::streamed(*read), whole);
  EXPECT_THROW(test::unstream(fromHex("02 7E" + two), *read), zek::Exception);

  EXPECT_FALSE(convertToNetCommand(read));
  EXPECT_FALSE(convertToNetCommand(Msg_NetCommand::createInstance()));
  EXPECT_FALSE(convertToNetMessage(nullptr));
}

/// Hosts declare these without const, and link against them so.
template <class Session>
concept NamesItselfAsHostsDeclare = requires {
  static_cast<const zek::Uuid& (Session::*)()>(&Session::getSessionId);
  static_cast<CCmdAnalyser& (Session::*)()>(&Session::getCmdAnalyser);
};

TEST(NetSession, HasTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE(NamesItselfAsHostsDeclare<CNetSession>);
}

/// A session that keeps the numbers of the echoes which reach it.
struct Listener : CNetSession {
  Listener(zek::NetModule* module, CCmdAnalyser* analyser) : CNetSession(module, analyser) {}

  static void onEcho(CCmdHead* command, platform::UserWord user1, platform::UserWord user2) {
    auto& self = static_cast<Listener&>(*reinterpret_cast<CNetSession*>(user1));
    EXPECT_EQ(command->GetFromAddress(), self.getSessionId());
    EXPECT_EQ(user2, 0u);
    EXPECT_EQ(std::this_thread::get_id(), self.thread);
    self.numbers.push_back(static_cast<CCmdServerEcho*>(command)->m_Data);
  }

  const std::thread::id thread = std::this_thread::get_id();
  std::vector<std::uint32_t> numbers;
};

Listener& listener(zek::NetSession* session) {
  return static_cast<Listener&>(*session);
}

class NetSessionTest : public testing::TestWithParam<const char*> {
 protected:
  NetSessionTest() {
    analyser.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_Process,
                     Listener::onEcho);
    for (test::Endpoint* end : {&server, &client}) {
      end->makeSession = [this, end] { return new Listener(end->module, &analyser); };
    }
  }

  CCmdAnalyser analyser;
  test::Endpoint server{GetParam()};
  test::Endpoint client{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Transports, NetSessionTest, test::kTransports,
                         [](const auto& info) { return std::string(info.param); });

TEST_P(NetSessionTest, CommandsOfManySessionsArriveInOrderAtTheRightOne) {
  constexpr std::uint32_t kSessions = 50;
  constexpr std::uint32_t kCommands = 1000;
  std::vector<test::Endpoint::Session> senders(kSessions);
  for (auto& sender : senders) sender = client.connectTo(server);

  CCmdServerEcho echo;
  echo.SetFromAddress(zek::Uuid().generate());
  for (std::uint32_t command = 0; command < kCommands; ++command) {
    for (std::uint32_t i = 0; i < kSessions; ++i) {
      echo.m_Data = i * kCommands + command;
      ASSERT_TRUE(listener(senders[i]).sendNetCommand(&echo));
    }
  }

  std::vector<std::uint32_t> expected(kCommands);
  for (std::uint32_t i = 0; i < kSessions; ++i) {
    const std::vector<std::uint32_t>& numbers = listener(server.accepted[i]).numbers;
    server.tickUntil([&] { return numbers.size() >= kCommands; });
    std::iota(expected.begin(), expected.end(), i * kCommands);
    ASSERT_EQ(numbers, expected);
  }
}

TEST_P(NetSessionTest, FreesItselfWhenItsConnectionFailsOrEnds) {
  const auto session = client.connectTo(server);
  server.accepted[0]->close();
  EXPECT_EQ(client.takeDiary(1), test::Endpoint::Diary{"Evt_NetClosed"});
  CCmdServerEcho echo;
  EXPECT_FALSE(listener(session).sendNetCommand(&echo));

  ASSERT_TRUE(session->connect({L"not a host", 1}, {}));
  EXPECT_EQ(client.takeDiary(1), test::Endpoint::Diary{"Evt_NetConnectFail"});
  EXPECT_TRUE(session->isInvalid());
}

}  // namespace
