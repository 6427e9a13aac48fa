#pragma once

#include <fstream>

#include "corvane/Signal.h"
#include "corvane/String.h"

namespace Corvane {

/// The engine's log. Any thread may use it.
class QXCORE_API FLog {
 public:
  /// From now on also appends the lines to the file at `path`; an empty path ends that.
  /// Gives 0 when no file is open afterwards.
  int SetFile(const FString& path);

  void Log(const FString& category, const FString& text);
  void Flush();

  /// Hears every line, as category and text. The category of `appLog` is empty.
  TSignal<const FString&, const FString&> Logged;

 private:
  FThreadLock fileLock_;
  std::ofstream file_;
};

QXCORE_API FLog* appGetLog();

/// The categories of the lines that tell of something wrong.
inline constexpr const wchar_t* kLogError = L"Error";
inline constexpr const wchar_t* kLogWarning = L"Warning";

/// Logs a line formatted as by `FString::Printf`.
template <class... Arguments>
void appLog(const wchar_t* format, const Arguments&... arguments) {
  appGetLog()->Log({}, FString::Printf(format, arguments...));
}

}  // namespace Corvane
