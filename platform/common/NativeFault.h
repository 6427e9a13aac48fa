#pragma once

#include "platform/Fault.h"

/// What each operating system supplies for `Fault.h`.
namespace platform::native {

/// As `runGuarded`, for processor faults alone.
std::optional<std::uint32_t> catchFaults(const std::function<void()>& work, FaultFilter filter);

void watchUnhandledFaults(FaultFilter filter);

/// Shows the filter a thrown object as a fault at the place of this call.
long filterThrow(FaultFilter filter);

}  // namespace platform::native
