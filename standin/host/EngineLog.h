#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "corvane/Log.h"
#include "platform/Text.h"

namespace host {

/// Hears the engine's log for as long as it lives: its errors and warnings go to standard error at
/// once, and every line is kept for the message of a failure. Any thread may log.
class EngineLog {
 public:
  EngineLog()
      : logging_(Corvane::appGetLog()->Logged.Connect(
            [this](const Corvane::FString& category, const Corvane::FString& line) {
              hear(category, line);
            })) {}
  EngineLog(const EngineLog&) = delete;
  EngineLog& operator=(const EngineLog&) = delete;

  /// Every line so far, each on a line of its own and indented.
  std::string lines() const {
    const std::lock_guard hold(lock_);
    return lines_;
  }

 private:
  void hear(const Corvane::FString& category, const Corvane::FString& line) {
    const std::string text = platform::toUtf8(line.View());
    const std::lock_guard hold(lock_);
    lines_ += "\n  " + text;
    if (category == Corvane::kLogError) std::fprintf(stderr, "error: %s\n", text.c_str());
    if (category == Corvane::kLogWarning) std::fprintf(stderr, "warning: %s\n", text.c_str());
  }

  mutable std::mutex lock_;
  std::string lines_;
  Corvane::FConnection logging_;
};

}  // namespace host
