#include "platform/Priority.h"

#include <windows.h>

namespace platform {

bool raiseThreadPriority(ThreadPriority priority) {
  const bool critical = priority == ThreadPriority::TimeCritical;
  return SetThreadPriority(GetCurrentThread(),
                           critical ? THREAD_PRIORITY_TIME_CRITICAL : THREAD_PRIORITY_HIGHEST);
}

}  // namespace platform
