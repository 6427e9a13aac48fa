#pragma once

#include <cstdint>

#include "zek/core/Api.h"
#include "zek/core/String.h"

namespace zek {

/// Splits a line by the Windows command-line rules into `argv` and `chars`, or only counts when
/// they are null. `argc` includes the closing null pointer, and `charCount` the terminators.
ZEKCORE_API void parseArguments(const wchar_t* line, wchar_t** argv, wchar_t* chars, int* argc,
                                int* charCount);

/// Splits a line into one block, which the caller releases with `free`. There is always a first
/// argument, though it may be empty. `argv` is null when memory is short.
ZEKCORE_API void parseArguments(const wchar_t* line, wchar_t**& argv, int& argc);

/// The value of the line's first "name=value" argument, or the default.
ZEKCORE_API WideString parseArgumentString(const wchar_t* line, const wchar_t* name,
                                           const wchar_t* defaultValue);

/// The same as a number. An empty value gives the default, and one without digits 0.
ZEKCORE_API int parseArgumentInt(const wchar_t* line, const wchar_t* name, int defaultValue);
ZEKCORE_API std::int64_t parseArgumentInt64(const wchar_t* line, const wchar_t* name,
                                            std::int64_t defaultValue);

/// The program's full file name, with forward slashes.
ZEKCORE_API WideString getAppName();

/// The program's folder, with its closing slash.
ZEKCORE_API WideString getAppPath();

}  // namespace zek
