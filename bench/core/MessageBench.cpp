#include <cstdint>
#include <memory>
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

bench::Sample secondsThroughPort() {
  const auto port = std::make_shared<zek::MessagePort>();
  port->getMessageDispenser().setMessageHandler({Ping::getClassId_(), onPing});
  const zek::Handle<zek::Message> ping = Ping::createMessage_();
  return bench::secondsPerCall([port, ping] {
    for (int i = 0; i < kBatch; ++i) port->pushMessage(ping);
    for (int done = 0; done < kBatch;) done += port->procMessage(50);
  });
}

struct LockedQueue {
  std::mutex mutex;
  std::queue<std::vector<std::uint8_t>> queue;
};

bench::Sample secondsThroughQueue() {
  const auto locked = std::make_shared<LockedQueue>();
  const std::vector<std::uint8_t> ping(kPingSize);
  return bench::secondsPerCall([locked, ping] {
    for (int i = 0; i < kBatch; ++i) {
      const std::lock_guard guard(locked->mutex);
      locked->queue.push(ping);
    }
    for (int i = 0; i < kBatch; ++i) {
      const std::lock_guard guard(locked->mutex);
      benchmark::DoNotOptimize(locked->queue.front().back());
      locked->queue.pop();
    }
  });
}

const bench::Ratio portCost(
    "100 small messages pushed and handled through a port / their bytes through a locked queue, "
    "one thread each",
    bench::atMost(10), [] {
      return bench::Sides{secondsThroughPort(), secondsThroughQueue()};
    });

}  // namespace
