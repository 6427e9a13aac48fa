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

/// Logs a line of something that went wrong but was not asked for by the user, such as a check in
/// the background; a host shows it too.
template <class... Arguments>
void appLogWarning(const wchar_t* format, const Arguments&... arguments) {
  appGetLog()->Log(kLogWarning, FString::Printf(format, arguments...));
}

/// Logs a line of something that failed, which a host shows its user.
template <class... Arguments>
void appLogError(const wchar_t* format, const Arguments&... arguments) {
  appGetLog()->Log(kLogError, FString::Printf(format, arguments...));
}

}  // namespace Corvane
