#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Commands.h"
#include "ErrorLog.h"
#include "Settings.h"
#include "zek/common/framework/CommandSocket.h"
#include "zek/common/framework/PlatformServices.h"
#include "zek/common/framework/ServerManagement.h"
#include "zek/core/Thread.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kPatience(10);
constexpr int kPollMs = 1;

/// A client without a run loop: it ticks its socket itself, while it waits for a reply.
class Connection {
 public:
  Connection(const std::string& host, int port)
      : socket_(CCommandSocket::createInstance(&analyser_)) {
    socket_->bindRunThreadId(zek::Thread::getCurrentThreadId());
    if (!socket_->connect(platform::fromUtf8(host).c_str(), static_cast<std::uint16_t>(port),
                          true)) {
      throw std::runtime_error("cannot connect to " + host + ":" + std::to_string(port));
    }
  }

  /// Sends the request, prints how long the reply took, and gives it.
  template <class Reply>
  Reply ask(const std::string& name, const CCmdHead& request, CCmdAnalyserSocket::Handler handler) {
    std::optional<Reply> reply;
    const auto keep = [](CCommandSocket*, CCmdHead* command, platform::UserWord place,
                         platform::UserWord) {
      *reinterpret_cast<std::optional<Reply>*>(place) = *static_cast<Reply*>(command);
    };
    analyser_ = CCmdAnalyserSocket();
    analyser_.Install(Reply::kCommandId, handler, keep,
                      reinterpret_cast<platform::UserWord>(&reply), 0);

    const Clock::time_point start = Clock::now();
    request.Send(socket_);
    while (!reply) {
      if (socket_->isInvalid()) throw std::runtime_error("the server closed the connection");
      if (Clock::now() - start > kPatience) throw std::runtime_error("no reply to the " + name);
      socket_->onTick(kPollMs);
      if (!reply) socket_->waitReadable(kPollMs);
    }
    const std::chrono::duration<double, std::milli> time = Clock::now() - start;
    std::printf("%-9s answered in %.1f ms\n", name.c_str(), time.count());
    return *reply;
  }

 private:
  CCmdAnalyserSocket analyser_;
  zek::Handle<CCommandSocket> socket_;
};

}  // namespace

int ping(Arguments& arguments) {
  const std::string address = arguments.takeWord("HOST:PORT");
  arguments.expectEnd();
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0)
    throw UsageError("'" + address + "' is not HOST:PORT");
  const int port = parseNumber("the port", address.substr(colon + 1), 1, 65535);
  const std::string host = address.substr(0, colon);
  if (host.find_first_of("[:") != std::string::npos) {
    throw UsageError("'" + host + "' is an IPv6 address; the libraries speak IPv4 only");
  }

  checkScramblerKey();
  const ErrorLog log;
  Connection server(host, port);

  CCmdServerHello hello;
  hello.m_GUID.generate();
  hello.m_Text1 = L"zekhost";
  server.ask<CCmdServerHelloReply>("hello", hello,
                                   CCmdServerHelloReply::CCmdServerHelloReply_ProcessSocket);

  CCmdServerEcho echo;
  echo.m_Data = hello.m_GUID.time_low;
  const auto echoed = server.ask<CCmdServerEchoReply>(
      "echo", echo, CCmdServerEchoReply::CCmdServerEchoReply_ProcessSocket);
  if (echoed.m_Data != echo.m_Data) throw std::runtime_error("the echo came back changed");

  server.ask<CCmdHeartReply>("heartbeat", CCmdHeartEvent(),
                             CCmdHeartReply::CCmdHeartReply_ProcessSocket);
  return EXIT_SUCCESS;
}

}  // namespace host
