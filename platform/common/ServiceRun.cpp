#include "platform/ServiceRun.h"

namespace platform::service {
namespace {

constexpr std::uint32_t kStopControl = 1;
constexpr std::uint32_t kShutdownControl = 5;

/// Stop, pause and continue, and shutdown.
constexpr std::uint32_t kAcceptedControls = 7;

constexpr std::uint32_t kOneDayMs = 86'400'000;

}  // namespace

void Run::main() {
  // A control or a worker that stops at once must not be overtaken by the report "running".
  std::unique_lock lock(mutex_);
  if (!start()) return exit(lastError());

  stopSignalled_.wait(lock, [this] { return stopping_; });
  lock.unlock();
  awaitWorker();
  exit(0);
}

bool Run::start() {
  stopping_ = false;
  registered_ = registerControls();
  return registered_ && report(kStartPending, 1, 8'000) && report(kStartPending, 3, 15'000) &&
         startWorker() && report(kRunning, 0, 0);
}

void Run::control(std::uint32_t code) {
  const std::lock_guard guard(mutex_);
  if (code != kStopControl && code != kShutdownControl) {
    report(state_, 0, 0);
    return;
  }
  report(kStopPending, 1, kOneDayMs);
  signalStop();
}

void Run::stop() {
  const std::lock_guard guard(mutex_);
  report(kStopPending, 1, 60'000);
  signalStop();
  report(kStopped, 1, 1'000);
}

void Run::exit(std::uint32_t exitCode) {
  const std::lock_guard guard(mutex_);
  if (registered_) report(kStopped, 0, 0, exitCode);
}

bool Run::report(State state, std::uint32_t checkPoint, std::uint32_t waitHintMs,
                 std::uint32_t exitCode) {
  state_ = state;
  const std::uint32_t accepted = state == kStartPending ? 0 : kAcceptedControls;
  if (registered_ && send({state, accepted, exitCode, checkPoint, waitHintMs})) return true;
  // The manager no longer hears us, so nobody else would ever end the program's wait.
  signalStop();
  return false;
}

void Run::signalStop() {
  setShutdownEvent();
  stopping_ = true;
  stopSignalled_.notify_all();
}

}  // namespace platform::service
