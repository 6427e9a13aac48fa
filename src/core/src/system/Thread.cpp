#include "zek/core/Thread.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "platform/Thread.h"

namespace zek {
namespace {

constexpr unsigned int kStartLimitMs = 60'000;

}  // namespace

/// One operating-system thread. Whoever waits for its end holds a reference of their own.
class Thread::Worker {
 public:
  ~Worker() {
    if (thread_.joinable()) thread_.detach();
  }

  /// False when no thread could be made.
  bool launch(const Handle<Thread>& owner, const Handle<System>& system) {
    try {
      thread_ = std::thread([owner, system, decided = decided_, started = started_] {
        if (!decided->exchange(true)) owner->main(*system, *started);
      });
    } catch (const std::system_error&) {
      return false;
    }
    id_ = thread_.get_id();
    return true;
  }

  /// Waits for the thread to take over. After a false result it never will.
  bool awaitStart() { return started_->wait(kStartLimitMs, false) || decided_->exchange(true); }

  void awaitEnd() {
    if (id_ == std::this_thread::get_id()) return;
    const std::lock_guard guard(joining_);
    if (thread_.joinable()) thread_.join();
  }

 private:
  /// Set by the thread as it takes over or by its starter as it gives up, whichever comes first.
  std::shared_ptr<std::atomic<bool>> decided_ = std::make_shared<std::atomic<bool>>(false);
  Handle<Semaphore> started_ = Semaphore::createInstance();
  std::mutex joining_;
  std::thread thread_;
  std::thread::id id_;
};

Thread::Thread() = default;
Thread::~Thread() = default;

Handle<Thread> Thread::createInstance() {
  return new Thread;
}

unsigned long Thread::getCurrentThreadId() {
  return platform::currentThreadId();
}

bool Thread::start(System* system) {
  std::unique_lock lock(mutex_);
  // A busy thread refuses the system before loading it, which would leave it loaded and of no use
  // to any other thread.
  if (!system || system_ || !system->load()) return false;

  // Held from now on, so that a second start finds this thread busy.
  system_ = system;
  worker_ = std::make_shared<Worker>();
  const std::shared_ptr<Worker> worker = worker_;
  const bool launched = worker->launch(this, system);
  // Others may ask for the state, or shut the system down, while the new thread comes up.
  lock.unlock();
  if (launched && worker->awaitStart()) return true;

  // The thread never took over, and never will. The system goes back to not loaded, so that a
  // later start may try again.
  lock.lock();
  system_ = nullptr;
  worker_ = nullptr;
  lock.unlock();
  system->System::shutdown();
  system->unload();
  return false;
}

void Thread::main(System& system, Semaphore& started) {
  const bool tookOver = system.takeOver();
  started.signal();
  if (tookOver) system.runToEnd();

  const std::lock_guard guard(mutex_);
  system.unload();
  system_ = nullptr;
}

bool Thread::shutdown() {
  std::unique_lock lock(mutex_);
  const Handle<System> system = system_;
  const std::shared_ptr<Worker> worker = worker_;
  lock.unlock();

  if (system) system->shutdown();
  if (worker) worker->awaitEnd();
  return true;
}

Handle<System> Thread::getSystem() {
  const std::lock_guard guard(mutex_);
  return system_;
}

}  // namespace zek
