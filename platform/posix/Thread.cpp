#include "platform/Thread.h"

#include <unistd.h>

namespace platform {

std::uint32_t currentThreadId() {
  // Every command that is sent asks, and each question would be a system call.
  thread_local const pid_t id = gettid();
  return static_cast<std::uint32_t>(id);
}

bool dispatchWindowMessage() {
  return false;
}

}  // namespace platform
