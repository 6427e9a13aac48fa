#pragma once

#include <source_location>

#include "zek/core/Api.h"
#include "zek/core/String.h"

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

 private:
  WideString file_;
  int line_;
  WideString function_;
  int code_;
  WideString description_;
};

}  // namespace zek
