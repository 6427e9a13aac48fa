#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

#include "support/Ratio.h"
#include "support/Served.h"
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

// The locked queue allocates a vector for each of its messages, and allocations cost far more in a
// heap that the rows before have filled with the chunks of large trees: there its side takes about
// twice as long, and the port's a tenth longer. So each side is a process of its own, made for
// each set of turns, and both start from an empty heap.
const bench::OwnProcess throughPort("100 small messages through a port", secondsThroughPort);
const bench::OwnProcess throughQueue("100 small messages through a locked queue",
                                     secondsThroughQueue);

const bench::Ratio portCost(
    "100 small messages pushed and handled through a port / their bytes through a locked queue, "
    "a process of its own each, by turns on one processor",
    bench::atMost(10), [] {
      const auto pinned = bench::onOneProcessor();
      const bench::Sample port = bench::inProcessOfItsOwn("100 small messages through a port");
      return bench::Sides{[port, pinned] { return port(); },
                          bench::inProcessOfItsOwn("100 small messages through a locked queue")};
    });

}  // namespace
