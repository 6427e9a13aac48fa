// A proxy's replies, from the choice of method to the end of the connection, and then whatever
// the proxy passes on as the server's stream.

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
constexpr auto kMostTickTime = std::chrono::seconds(10);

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
  proxy.sayAndHangUp(bytes);

  const auto start = std::chrono::steady_clock::now();
  while (!client->isInvalid()) {
    if (std::chrono::steady_clock::now() - start > kMostTickTime) std::abort();
    client->onTick(0);
  }
  proxy.drop();
  return 0;
}
