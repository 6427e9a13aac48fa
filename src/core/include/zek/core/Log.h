#pragma once

#include "zek/core/Api.h"

namespace zek {

/// Receives the log's lines, one at a time, on the log's own thread. What it throws is ignored.
class ZEKCORE_API LogListener {
 public:
  /// The name by which `Log::setparam` and `Log::getLogListener` find it.
  virtual const wchar_t* getName() = 0;

  virtual void setparam(const wchar_t* text) = 0;
  virtual void error(const wchar_t* text) = 0;
  virtual void warning(const wchar_t* text) = 0;
  virtual void message(const wchar_t* text) = 0;
  virtual void debug(const wchar_t* text) = 0;
  virtual void whistle(const wchar_t* text) = 0;

 protected:
  ~LogListener() = default;
};

/// The process-wide log. Any thread may write to it, and none waits for the listeners. Lines are
/// dropped before `start` and after `stop`.
class ZEKCORE_API Log {
 public:
  Log() = delete;

  /// Starts the log's thread unless it runs already. Always true.
  static bool start();

  /// Delivers every line written so far, then ends the log's thread.
  static void stop();

  /// The listener stays the caller's, and may be destroyed once it has been removed.
  static void addListener(LogListener* listener);
  static void removeListener(LogListener* listener);

  /// The first listener with exactly this name, or null.
  static LogListener* getLogListener(const wchar_t* name);

  /// Formats are those of `WideString::format`: `%s` takes a `const wchar_t*`.
  static void message(const wchar_t* format, ...);
  static void warning(const wchar_t* format, ...);
  static void error(const wchar_t* format, ...);
  static void debug(const wchar_t* format, ...);

  /// Ends a step with "OK" or "FAIL".
  static void whistle(bool ok);

  /// "Name@text" hands the text to the listener of that name.
  static void setparam(const wchar_t* text);
};

}  // namespace zek
