#pragma once

#include <cstdint>

namespace platform {

/// The operating system's id of the calling thread; never 0.
std::uint32_t currentThreadId();

/// Dispatches one waiting window or thread message of the calling thread. False when there is none,
/// which on Linux is always.
bool dispatchWindowMessage();

}  // namespace platform
