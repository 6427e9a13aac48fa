#pragma once

namespace platform {

enum class ThreadPriority { Highest, TimeCritical };

/// Lets the calling thread run ahead of others. False when the system refuses, as Linux does
/// without the right to lower a nice value.
bool raiseThreadPriority(ThreadPriority priority);

}  // namespace platform
