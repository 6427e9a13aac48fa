#pragma once

#include <source_location>

#include "zek/core/Api.h"
#include "zek/core/String.h"

struct _EXCEPTION_POINTERS;

namespace zek {

class CallStack;

/// The one exception that the zek libraries throw. Whoever catches it logs it with `report`.
class ZEKCORE_API Exception {
 public:
  Exception(const wchar_t* file, int line, const wchar_t* function, int code,
            const wchar_t* description);

  /// An error with code -1 at the place of the call.
  explicit Exception(const wchar_t* description,
                     std::source_location place = std::source_location::current());

  /// Copies share the call stack, each with a reference of its own.
  Exception(const Exception& other);
  Exception(Exception&& other) noexcept;
  Exception& operator=(const Exception& other);
  Exception& operator=(Exception&& other) noexcept;
  ~Exception();

  const WideString& file() const { return file_; }
  int line() const { return line_; }
  const WideString& function() const { return function_; }
  int code() const { return code_; }
  const WideString& description() const { return description_; }

  /// The call stack of the place that failed; null unless one was attached.
  CallStack* getCallStack() const { return callStack_; }
  /// Takes a reference of its own on the stack, which may be null, and lets go of the one before.
  void setCallStack(CallStack* stack);

  /// Logs the description as an error, and then the call stack, if there is one, at debug level.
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
  CallStack* callStack_ = nullptr;
};

/// Has the crash filter also see what ends the process, outside any `System`.
ZEKCORE_API void handled_exception_filter();

}  // namespace zek
