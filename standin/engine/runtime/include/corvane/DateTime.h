#pragma once

#include <cstdint>

#include "corvane/EngineApi.h"
#include "corvane/String.h"

namespace Corvane {

/// The calendar, on which the engine's clock counts from the start of 1970.
class CORVANE_API FDateTime {
 public:
  /// Now, in seconds.
  static std::int64_t GetTickCount();
  /// As in "1970-01-01 00:16:40".
  static FString FormatString(std::int64_t ticks);
};

}  // namespace Corvane
