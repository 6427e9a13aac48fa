#include "platform/Priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

bool raiseThreadPriority(ThreadPriority priority) {
  const int nice = priority == ThreadPriority::TimeCritical ? -15 : -5;
  return setpriority(PRIO_PROCESS, gettid(), nice) == 0;
}

}  // namespace platform
