#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "zek/common/framework/FrameworkClientProxySocket.h"
#include "zek/common/framework/FrameworkServerSocket.h"
#include "zek/common/framework/ServerManagement.h"
#include "zek/core/Thread.h"

namespace test {

/// A listening command server that answers echoes, and sends back what it has no handler for.
class EchoServer : public CFrameworkServerSocket {
 public:
  struct Guest : CFrameworkClientSocket {
    explicit Guest(CCmdAnalyserSocket* analyser) : CFrameworkClientSocket(analyser) {}
    using CFrameworkClientSocket::peerServerId_;

    std::uint64_t bytesReceived() const { return scrambler().bytesReceived(); }
  };

  /// A client of a host that keeps a timer of its own, which notes the time of each tick.
  struct TimedGuest : Guest {
    using Guest::Guest;
    void onTick(unsigned int elapsedMs) override {
      ticks.push_back(elapsedMs);
      Guest::onTick(elapsedMs);
    }
    std::vector<unsigned int> ticks;
  };

  EchoServer() : CFrameworkServerSocket(L"127.0.0.1", 0) {
    analyser_.Install(CCmdServerEcho::kCommandId, CCmdServerEcho::CCmdServerEcho_ProcessSocket,
                      answer, 0, 0);
    EXPECT_TRUE(listen(0, 100));
  }

  std::uint16_t port() const {
    zek::SocketAddress address;
    platform::net::localAddress(getSocket(), address);
    return address.port();
  }

  /// The client that was accepted last, for as long as the server keeps it.
  Guest* newest = nullptr;
  int refusals = 0;
  /// Whether the next client accepted is a `TimedGuest`; that one is also kept here.
  bool nextIsTimed = false;
  zek::Handle<TimedGuest> newestTimed;

 private:
  static void answer(CCommandSocket* socket, CCmdHead* request, platform::UserWord,
                     platform::UserWord) {
    CCmdServerEchoReply reply;
    reply.m_Data = static_cast<CCmdServerEcho*>(request)->m_Data;
    EXPECT_TRUE(reply.Send(socket));
  }

  static void sendBack(CCommandSocket* socket, CCmdPackager* package, platform::UserWord,
                       platform::UserWord) {
    EXPECT_TRUE(socket->send(*package));
  }

  void onAccept() override {
    const zek::Handle<Guest> guest = std::exchange(nextIsTimed, false)
                                         ? (newestTimed = new TimedGuest(&analyser_)).get()
                                         : new Guest(&analyser_);
    if (accept(guest)) {
      newest = guest;
    } else {
      ++refusals;
    }
  }

  CCmdAnalyserSocket analyser_{sendBack, 0, 0, nullptr, 0, 0};
};

/// A client, on the thread that made it, which keeps the numbers that come back.
class EchoClient : public CFrameworkClientProxySocket {
 public:
  EchoClient() : CFrameworkClientProxySocket(&analyser_) {
    bindRunThreadId(zek::Thread::getCurrentThreadId());
    analyser_.Install(CCmdServerEchoReply::kCommandId,
                      CCmdServerEchoReply::CCmdServerEchoReply_ProcessSocket, keep, 0, 0);
  }

  bool sendEcho(std::uint32_t number) {
    CCmdServerEcho echo;
    echo.m_Data = number;
    return echo.Send(this);
  }

  void OnProxyWorking() override { ++timesWorking; }

  std::vector<std::uint32_t> replies;
  int timesWorking = 0;

 private:
  static void keep(CCommandSocket* socket, CCmdHead* reply, platform::UserWord,
                   platform::UserWord) {
    static_cast<EchoClient*>(socket)->replies.push_back(
        static_cast<CCmdServerEchoReply*>(reply)->m_Data);
  }

  CCmdAnalyserSocket analyser_;
};

}  // namespace test
