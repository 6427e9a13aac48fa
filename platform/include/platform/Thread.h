#pragma once

#include <cstdint>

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

}  // namespace platform
