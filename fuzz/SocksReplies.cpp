// A proxy's replies, from the choice of method to the end of the connection, and then whatever
// the proxy passes on as the server's stream. The first byte asks for an account when it is odd;
// then each reply is a length byte and that many bytes, and a length of 0 takes all the rest.
// Each is sent once the client has said something since the last, or has waited a moment for more
// of a reply.

#include <chrono>
#include <cstdlib>

#include "Loopback.h"
#include "zek/common/framework/FrameworkClientProxySocket.h"
#include "zek/core/Thread.h"

namespace {

/// A socket that speaks through an analyser with no handlers, on the thread that made it.
class Client : public CFrameworkClientProxySocket {
 public:
  Client() : CFrameworkClientProxySocket(&analyser_) {
    bindRunThreadId(zek::Thread::getCurrentThreadId());
  }

 private:
  CCmdAnalyserSocket analyser_;
};

/// A client that takes this long to notice a hang-up has hung.
constexpr std::chrono::milliseconds kMostTickTime = std::chrono::seconds(10);
/// Loopback carries a request sooner than this.
constexpr auto kRequestTime = std::chrono::milliseconds(2);

/// Ticks the client until `done` or its end. Past `limit`, aborts or just returns.
void tickUntil(Client& client, auto done, std::chrono::milliseconds limit, bool mustEnd) {
  const auto start = std::chrono::steady_clock::now();
  while (!client.isInvalid() && !done()) {
    if (std::chrono::steady_clock::now() - start > limit) {
      if (mustEnd) std::abort();
      return;
    }
    client.onTick(0);
  }
}

fuzz::Bytes takeReply(fuzz::Bytes& bytes) {
  const std::size_t length = fuzz::takeByte(bytes);
  const fuzz::Bytes reply =
      bytes.first(length == 0 ? bytes.size() : std::min(length, bytes.size()));
  bytes = bytes.subspan(reply.size());
  return reply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Listener& proxy = *new fuzz::Listener;
  fuzz::Bytes bytes(data, size);
  const bool withAccount = fuzz::takeByte(bytes) & 1;

  const zek::Handle<Client> client = new Client;
  client->SetProxy(L"127.0.0.1", proxy.address().port(), withAccount ? L"ann" : L"",
                   withAccount ? L"sesame" : L"");
  if (!client->connect(L"127.0.0.1", 1, true)) std::abort();
  proxy.answer();
  while (!bytes.empty() && !client->isInvalid()) {
    const fuzz::Bytes reply = takeReply(bytes);
    tickUntil(
        *client, [&] { return proxy.heard(); }, kRequestTime, false);
    proxy.say(reply);
  }
  proxy.hangUp();
  tickUntil(
      *client, [] { return false; }, kMostTickTime, true);
  proxy.drop();
  return 0;
}
