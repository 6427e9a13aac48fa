#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core_support/ManualSystem.h"
#include "support/Wait.h"
#include "zek/core/StringHelper.h"
#include "zek/net/NetSession.h"

namespace test {

/// The kinds of network module.
inline const auto kTransports = testing::Values("tcp", "udp", "xtcp");

/// An application with a started network module, which accepts every peer and keeps a diary.
class Endpoint {
 public:
  using Session = zek::Handle<zek::NetSession>;
  using Diary = std::vector<std::string>;

  /// Whether ticks carry the time that has really passed; see `tick`.
  bool realTime = false;

  explicit Endpoint(const char* kind, std::uint16_t wantedPort = 0)
      : module(zek::createNetModule(zek::StringHelper::utf8ToWide(kind), wantedPort)) {
    module->getEventDispenser().addEventHandler(this, &Endpoint::onStart);
    module->getEventDispenser().addEventHandler(this, &Endpoint::note<zek::Evt_NetShutdown>);
    module->getEventDispenser().addEventHandler(this, &Endpoint::onAccept);
    start();
  }

  /// Returns once the module listens, or has said that it cannot.
  void start() {
    port = 0;
    diary.clear();
    EXPECT_TRUE(module->start(system_));
    EXPECT_TRUE(tickUntil([&] { return port != 0 || !diary.empty(); }));
  }

  /// Ticks with no time passed, unless `realTime` is set: then as a running system does, with the
  /// milliseconds since the last tick, so that resends and time-outs come due.
  void tick() {
    unsigned int elapsed = 0;
    if (realTime) {
      const auto now = std::chrono::steady_clock::now();
      elapsed = static_cast<unsigned int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick_).count());
      if (elapsed > 0) lastTick_ = now;
    }
    system_->onTick(elapsed);
  }

  bool tickUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return test::tickUntil([this] { tick(); }, done, limit);
  }

  /// Waits for that many entries, and takes all out of the diary.
  Diary takeDiary(std::size_t count) {
    tickUntil([&] { return diary.size() >= count; });
    return std::exchange(diary, {});
  }

  /// A session whose events, and messages without a handler, go into the diary.
  Session newSession() {
    Session session = makeSession();
    zek::EventDispenser& events = session->getEventDispenser();
    events.addEventHandler(this, &Endpoint::note<zek::Evt_NetConnectFail>);
    events.addEventHandler(this, &Endpoint::note<zek::Evt_NetClosed>);
    events.addEventHandler(this, &Endpoint::note<zek::Evt_NetError>);
    events.addEventHandler(this, &Endpoint::note<zek::Evt_NetAbort>);
    session->getMessageDispenser().setDefaultMessageHandler({this, &Endpoint::note<zek::Message>});
    return session;
  }

  /// A session that is connected to `server`, perhaps by way of another port.
  Session connectTo(Endpoint& server, std::uint16_t viaPort = 0) {
    Session session = newSession();
    const std::size_t before = server.accepted.size();
    EXPECT_TRUE(session->connect({L"127.0.0.1", viaPort ? viaPort : server.port}, {}));
    EXPECT_TRUE(tickUntil([&] {
      server.tick();
      return session->isConnected() && server.accepted.size() > before;
    }));
    return session;
  }

  zek::Handle<zek::NetModule> module;
  std::uint16_t port = 0;
  zek::Uuid socketId;
  std::vector<Session> accepted;
  Diary diary;

  bool acceptsPeers = true;
  std::function<Session()> makeSession = [this] { return zek::NetSession::createInstance(module); };

 private:
  template <class T>
  void note(const T* happening) {
    diary.push_back(
        zek::StringHelper::wideToUtf8(happening->getClassName().getBuffer()).getBuffer());
  }

  void onStart(const zek::Evt_NetStart* event) {
    port = event->port;
    socketId = event->socketId;
  }

  void onAccept(const zek::Evt_NetAccept* event) {
    if (!acceptsPeers) return;
    EXPECT_TRUE(accepted.emplace_back(newSession())->accept());
    EXPECT_EQ(accepted.back()->getNetAddress(), event->addr);
    EXPECT_FALSE(makeSession()->accept()) << "a peer is taken only once";
  }

  ManualSystem<> system_;
  std::chrono::steady_clock::time_point lastTick_ = std::chrono::steady_clock::now();
};

}  // namespace test
