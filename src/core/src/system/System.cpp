#include "zek/core/System.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "TaskStatus.h"
#include "platform/Fault.h"
#include "platform/Thread.h"
#include "zek/core/Exception.h"
#include "zek/core/Random.h"
#include "zek/core/Time.h"
#include "zek/core/Uuid.h"

namespace zek {
namespace {

unsigned int freshSeed() {
  constexpr unsigned int kSeedMask = 0xFFFF;
  constexpr unsigned int kClockSeedOffset = 2037590656;
  const auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(Uuid)>>(Uuid().generate());
  unsigned int sum = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) sum += bytes[i] << (i % 3 * 5);
  if (sum == 0) return kSeedMask;
  const unsigned int seed = sum & kSeedMask;
  return seed != 0 ? seed : static_cast<unsigned int>(std::time(nullptr)) + kClockSeedOffset;
}

}  // namespace

System::System() : semaphore_(Semaphore::createInstance()) {
  const unsigned int seed = freshSeed();
  srand(seed);
  // Programs count on the C library's generator being seeded too.
  std::srand(seed);
}

System::~System() = default;

bool System::changeState(EState from, EState to) {
  return state_.compare_exchange_strong(from, to);
}

bool System::load() {
  return changeState(kNotLoaded, kLoaded);
}

void System::unload() {
  changeState(kStopped, kNotLoaded);
}

void System::start() {
  if (takeOver()) runToEnd();
}

bool System::takeOver() {
  runThreadId_ = platform::currentThreadId();
  return changeState(kLoaded, kStarting);
}

void System::initialise() {
  if (init()) changeState(kInitialised, kRunning);
}

void System::runToEnd() {
  initialise();
  if (state_ == kRunning) run();
  endRun();
}

bool System::beginRun() {
  if (!takeOver()) return false;
  initialise();
  return true;
}

void System::endRun() {
  changeState(kRunning, kStopped);
  changeState(kInitialised, kStopped);
  exit();
}

bool System::init() {
  if (!changeState(kStarting, kInitialised)) return false;
  firstTick_ = true;
  return true;
}

void System::exit() {
  // Taken out first: a stopping task runs any code, and a record may hold the last reference to us.
  Statuses ticked = std::exchange(ticked_, {});
  Statuses started = std::exchange(started_, {});
  for (const auto& status : ticked) status->stopTask();
  for (const auto& status : started) status->stopTask();
  // A pass that is ticking one of them keeps them to its end.
  TaskStatus::Pass::release(*this, std::move(ticked));
  TaskStatus::Pass::release(*this, std::move(started));
}

void System::run() {
  const auto passes = [this] {
    while (state_ == kRunning) tick();
  };
  TaskStatus::Pass* const running = TaskStatus::Pass::running();
  for (;;) {
    const auto code = platform::runGuarded(passes, &Exception::DealExceptionInformation);
    if (!code) return;
    TaskStatus::Pass::resume(running);
    onException(*code);
  }
}

bool System::shutdown() {
  EState state = state_;
  while (state != kNotLoaded && !state_.compare_exchange_weak(state, kStopped)) {
  }
  waken();
  return true;
}

void System::tick() {
  if (platform::dispatchWindowMessage()) return;
  const unsigned int now = getTimeTick();
  const unsigned int previous = std::exchange(lastTick_, now);
  onTick(std::exchange(firstTick_, false) ? 0 : now - previous);
}

void System::onTick(unsigned int elapsedMs) {
  TaskStatus::Pass pass(*this);
  // Stopped tasks are released only when the pass is over, since others may still point at them.
  Statuses stopped;
  for (auto& status : ticked_) {
    if (status->isDetached()) stopped.push_back(std::move(status));
  }
  if (!stopped.empty()) std::erase(ticked_, nullptr);

  // By index, since a task may even call `exit`.
  for (std::size_t i = 0; i < ticked_.size(); ++i) pass.advance(*ticked_[i], elapsedMs);

  for (auto& status : started_) (status->isDetached() ? stopped : ticked_).push_back(status);
  started_.clear();
  TaskStatus::Pass::release(*this, std::move(stopped));
}

void System::onException(unsigned long) {}

void System::sleep(unsigned int ms) {
  semaphore_->wait(ms, true);
}

void System::waken() {
  semaphore_->signal();
}

}  // namespace zek
