#pragma once

#include <stdexcept>

#include "zek/net/StreamScrambler.h"

namespace host {

/// A malformed key would fail every connection, so it ends the program before there is one.
inline void checkScramblerKey() {
  if (!zek::StreamScrambler::configuredKey()) {
    throw std::runtime_error("ZEK_SCRAMBLER_KEY must be 8 hexadecimal digits, not all of them 0");
  }
}

}  // namespace host
