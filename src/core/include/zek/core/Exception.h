#pragma once

#include <source_location>

#include "zek/core/Api.h"
#include "zek/core/String.h"

struct _EXCEPTION_POINTERS;

namespace zek {

/// The one exception that the zek libraries throw. Whoever catches it logs it with `report`.
class ZEKCORE_API Exception {
 public:
  Exception(const wchar_t* file, int line, const wchar_t* function, int code,
            const wchar_t* description);

  /// An error with code -1 at the place of the call.
  explicit Exception(const wchar_t* description,
                     std::source_location place = std::source_location::current());

  const WideString& file() const { return file_; }
  int line() const { return line_; }
  const WideString& function() const { return function_; }
  int code() const { return code_; }
  const WideString& description() const { return description_; }

  /// Logs the description as an error.
  void report() const;

  /// The crash filter. Once in a process it writes a report and a minidump, named "crash@" and the
  /// time, beside the program. Gives 1, or 0 when the fault should go to an attached debugger.
  static long DealExceptionInformation(_EXCEPTION_POINTERS* fault);

 private:
  WideString file_;
  int line_;
  WideString function_;
  int code_;
  WideString description_;
};

/// Has the crash filter also see what ends the process, outside any `System`.
ZEKCORE_API void handled_exception_filter();

}  // namespace zek
