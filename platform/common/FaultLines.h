#pragma once

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/Text.h"

namespace platform::native {

/// The lines that the faults write, made ahead, since a fault may come where nothing can be made.
class FaultLines {
 public:
  static constexpr int kSignals[] = {SIGILL, SIGFPE, SIGSEGV, SIGABRT};

  void prepare(const wchar_t* (*describe)(int signal)) {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      const std::string line = toUtf8(describe(kSignals[i])) + "\n";
      sizes_[i] = static_cast<unsigned int>(std::min(line.size(), sizeof texts_[i]));
      std::memcpy(texts_[i], line.data(), sizes_[i]);
    }
  }

  /// Calls `write(text, size)` with the line of the signal, and only that.
  template <class Write>
  void write(int signal, Write write) const {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      if (kSignals[i] == signal) write(texts_[i], sizes_[i]);
    }
  }

 private:
  static constexpr std::size_t kRoom = 128;

  char texts_[std::size(kSignals)][kRoom] = {};
  unsigned int sizes_[std::size(kSignals)] = {};
};

}  // namespace platform::native
