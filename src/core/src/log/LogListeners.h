#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "zek/core/Log.h"

namespace zek {

enum class LogLevel : std::uint8_t { kSetParam, kMessage, kWarning, kError, kDebug, kWhistle };

struct LogLine {
  LogLevel level;
  std::wstring text;
};

/// The log's listeners in the order they joined, for any thread. A change waits while a line is
/// being delivered.
class LogListeners {
 public:
  void add(LogListener* listener);
  void remove(LogListener* listener);
  LogListener* find(std::wstring_view name);

  void deliver(const LogLine& line);

 private:
  void deliverParameter(const std::wstring& text);
  bool has(const LogListener* listener) const;

  std::recursive_mutex mutex_;
  std::vector<LogListener*> listeners_;
};

}  // namespace zek
