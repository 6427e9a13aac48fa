#include <cstdint>
#include <mutex>
#include <queue>
#include <vector>

#include "support/Ratio.h"
#include "zek/core/MessagePort.h"
#include "zek/core/PropertyDefinition.h"

class Ping : public zek::Message {
 public:
  ZEK_MESSAGE(Ping, zek::Message)

  zek::Uuid sender;
  std::uint16_t port = 0;
};

ZEK_DEFINE_MESSAGE(Ping, sender, port)

namespace {

constexpr int kBatch = 100;

/// The tag, the class id and the members.
constexpr std::size_t kPingSize = 1 + 4 + 16 + 2;

void onPing(Ping* ping) {
  benchmark::DoNotOptimize(ping->port);
}

double secondsThroughPort() {
  zek::MessagePort port;
  port.getMessageDispenser().setMessageHandler({Ping::getClassId_(), onPing});
  const zek::Handle<zek::Message> ping = Ping::createMessage_();
  return bench::secondsPerCall([&] {
    for (int i = 0; i < kBatch; ++i) port.pushMessage(ping);
    for (int done = 0; done < kBatch;) done += port.procMessage(50);
  });
}

double secondsThroughQueue() {
  std::mutex mutex;
  std::queue<std::vector<std::uint8_t>> queue;
  const std::vector<std::uint8_t> ping(kPingSize);
  return bench::secondsPerCall([&] {
    for (int i = 0; i < kBatch; ++i) {
      const std::lock_guard guard(mutex);
      queue.push(ping);
    }
    for (int i = 0; i < kBatch; ++i) {
      const std::lock_guard guard(mutex);
      benchmark::DoNotOptimize(queue.front().back());
      queue.pop();
    }
  });
}

const bench::Ratio portCost("A small message through a port, against a locked queue of its bytes",
                            bench::atMost(10),
                            [] { return secondsThroughPort() / secondsThroughQueue(); });

}  // namespace
