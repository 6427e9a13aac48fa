#include "nolviamotion/MotionDriver.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <thread>
#include <utility>

#include "HidLink.h"
#include "LocalServer.h"
#include "WorkFile.h"
#include "platform/Priority.h"

namespace motion {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollPause = 1ms;
constexpr auto kPauseAfterFailure = 2s;

/// What the clients get in place of a report when the receiver cannot be read.
constexpr auto kErrorBlock = [] {
  std::array<std::uint8_t, 32> block{};
  block.front() = block.back() = 0xCC;
  return block;
}();

/// The running driver.
class Relay {
 public:
  /// `port` becomes the one that was bound, if any.
  explicit Relay(std::uint16_t& port) {
    port = server_.StartLocalServer().value_or(port);
    network_ = std::thread(&Relay::netThread, this);
    reader_ = std::thread(&Relay::ReadHidThread, this);
    std::printf("===========================================\n");
  }

  ~Relay() {
    {
      const std::lock_guard guard(lock_);
      isStopped_ = true;
    }
    stopped_.notify_all();
    network_.join();
    reader_.join();
    server_.CloseServer();
    receiver_.CloseHid();
    receiver_.ExitHid();
  }

  NolviaMotionStatus GetStatus() const {
    if (!receiver_.IsOpen()) return kMotionNoReceiver;
    return server_.HasClients() ? kMotionRunning : kMotionNoClient;
  }

 private:
  /// False, at once, when the driver stops.
  bool Pause(std::chrono::milliseconds time) {
    std::unique_lock guard(lock_);
    return !stopped_.wait_for(guard, time, [&] { return isStopped_; });
  }

  void netThread() {
    std::printf("netThread start\n");
    do {
      server_.AcceptClients();
      RelayClientBytes();
    } while (Pause(kPollPause));
  }

  void RelayClientBytes() {
    const LocalServer::Bytes bytes = server_.ReceiveFromClients();
    if (!bytes.empty()) receiver_.WriteHid(bytes);
  }

  void ReadHidThread() {
    platform::raiseThreadPriority(platform::ThreadPriority::TimeCritical);
    std::printf("ReadHidThread start\n");
    receiver_.InitHid();
    int length = 0;
    do {
      std::array<std::uint8_t, 128> report{};
      length = receiver_.ReadHid(report);
      if (length > 0) server_.SendToAll(std::span(report).first(length));
      if (length < 0) server_.SendToAll(kErrorBlock, "send read hid error data 0xcc \n");
    } while (Pause(length < 0 ? kPauseAfterFailure : kPollPause));
  }

  LocalServer server_;
  HidLink receiver_;
  std::mutex lock_;
  std::condition_variable stopped_;
  bool isStopped_ = false;
  std::thread network_, reader_;
};

std::mutex driverLock;
std::uint16_t lastPort = 0;

/// Not a smart pointer: a driver that was never stopped must not join its threads at unload.
Relay* relay = nullptr;

}  // namespace
}  // namespace motion

using namespace motion;

void appStartNolviaMotionDriver() {
  const std::lock_guard guard(driverLock);
  if (relay) return;
  relay = new Relay(lastPort);
  PublishPort(lastPort);
}

void appStopNolviaMotionDriver() {
  const std::lock_guard guard(driverLock);
  delete std::exchange(relay, nullptr);
}

int appGetNolviaMotionDriverError() {
  const std::lock_guard guard(driverLock);
  return relay ? relay->GetStatus() : kMotionNoReceiver;
}
