#include "platform/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>

namespace platform {

namespace {

// Every command that is sent asks, and each question would be a system call. Filled on first use
// rather than initialised, since a thread id is never 0: that spares each question the test of a
// guard, and the look-up of the guard's place.
thread_local pid_t threadId = 0;

// A forked child's only thread is a new one, yet it keeps the storage of the thread that forked.
const int forgetsInAChild = pthread_atfork(nullptr, nullptr, [] { threadId = 0; });

}  // namespace

std::uint32_t currentThreadId() {
  if (threadId == 0) threadId = gettid();
  return static_cast<std::uint32_t>(threadId);
}

bool dispatchWindowMessage() {
  return false;
}

namespace {

void deleteOwned(void* object) {
  delete static_cast<ThreadOwned*>(object);
}

}  // namespace

ThreadSlot::ThreadSlot() : index_(0) {
  pthread_key_t key;
  isValid_ = pthread_key_create(&key, deleteOwned) == 0;
  if (isValid_) index_ = key;
}

ThreadSlot::~ThreadSlot() {
  if (isValid_) pthread_key_delete(static_cast<pthread_key_t>(index_));
}

ThreadOwned* ThreadSlot::get() const {
  if (!isValid_) return nullptr;
  return static_cast<ThreadOwned*>(pthread_getspecific(static_cast<pthread_key_t>(index_)));
}

bool ThreadSlot::set(ThreadOwned* object) {
  return isValid_ && pthread_setspecific(static_cast<pthread_key_t>(index_), object) == 0;
}

void Lock::lock() {
  native_.lock();
}

void Lock::unlock() {
  native_.unlock();
}

bool Condition::wait(Lock& lock, unsigned int ms) {
  std::unique_lock held(lock.native_, std::adopt_lock);
  bool notified = true;
  if (ms == kForever) {
    native_.wait(held);
  } else {
    notified = native_.wait_for(held, std::chrono::milliseconds(ms)) == std::cv_status::no_timeout;
  }
  held.release();
  return notified;
}

void Condition::notifyOne() {
  native_.notify_one();
}

void Condition::notifyAll() {
  native_.notify_all();
}

}  // namespace platform
