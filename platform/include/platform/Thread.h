#pragma once

#include <cstdint>

#ifndef _WIN32
#include <condition_variable>
#include <mutex>
#endif

namespace platform {

/// The operating system's id of the calling thread; never 0.
std::uint32_t currentThreadId();

/// Dispatches one waiting window or thread message of the calling thread. False when there is none,
/// which on Linux is always.
bool dispatchWindowMessage();

/// Whether a stack frame larger than a page costs a touch of each of its pages as it is made. A
/// Windows thread's stack grows a page at a time, so every such frame is probed in order; an
/// object of many pages is cheaper kept apart from the stack there.
#ifdef _WIN32
inline constexpr bool kProbesLargeFrames = true;
#else
inline constexpr bool kProbesLargeFrames = false;
#endif

/// What a thread keeps of its own in a `ThreadSlot`.
class ThreadOwned {
 public:
  virtual ~ThreadOwned() = default;
};

/// A place where each thread keeps an object of its own, deleted on that thread when it ends. A
/// `thread_local` with a destructor is no substitute in a Windows DLL, where the runtime may free
/// the thread's storage before that destructor runs. On Windows, the slot's end deletes what the
/// threads still keep; elsewhere that is no longer deleted, not even as they end.
class ThreadSlot {
 public:
  ThreadSlot();
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;
  ~ThreadSlot();

  /// The calling thread's object, or null.
  ThreadOwned* get() const;

  /// Keeps `object` for the calling thread; false, keeping nothing, when the system refuses.
  bool set(ThreadOwned* object);

 private:
  unsigned long index_;
  bool isValid_;
};

/// A lock for `Condition`, not recursive.
class Lock {
 public:
  Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock();
  void unlock();

 private:
  friend class Condition;
#ifdef _WIN32
  void* native_ = nullptr;
#else
  std::mutex native_;
#endif
};

/// Where threads wait, with a `Lock` held, until another thread notifies them. On Windows the
/// standard library's timed wait of 1 ms was seen to last over 2 ms under Wine, where a sleep of
/// 1 ms and the system's own timed wait lasted about 1.2 ms; so there the system's own is used.
class Condition {
 public:
  static constexpr unsigned int kForever = 0xFFFFFFFF;

  Condition() = default;
  Condition(const Condition&) = delete;
  Condition& operator=(const Condition&) = delete;

  /// Releases `lock`, held by the caller, until a notice or until `ms` have passed, and takes it
  /// back. False when the time ran out; a notice that nobody gave may also end the wait.
  bool wait(Lock& lock, unsigned int ms);
  void notifyOne();
  void notifyAll();

 private:
#ifdef _WIN32
  void* native_ = nullptr;
#else
  std::condition_variable native_;
#endif
};

}  // namespace platform
