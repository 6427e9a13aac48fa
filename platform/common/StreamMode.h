#pragma once

#include "platform/File.h"

namespace platform {

/// The `fdopen` mode that suits a file opened with these flags.
constexpr const char* streamMode(int flags) {
  switch (flags & 0xF) {
    case kWriteOnly:
      return "wb";
    case kReadWrite:
      return "w+b";
    case kWriteOnly | kAppend:
      return "ab";
    case kReadWrite | kAppend:
      return "a+b";
    default:
      return "rb";
  }
}

}  // namespace platform
