#pragma once

#include <cstdint>
#include <memory>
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

  using List = std::vector<LogListener*>;

  /// Puts a changed copy of the list in its place.
  template <class Change>
  void change(Change change);

  std::recursive_mutex mutex_;
  /// Replaced whole by each change, so that a delivery walks it without a copy of its own.
  std::shared_ptr<const List> listeners_ = std::make_shared<const List>();
};

}  // namespace zek
