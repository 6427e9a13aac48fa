#pragma once

#include <cstdio>
#include <string>

#include "zek/common/Api.h"
#include "zek/core/String.h"

/// Helpers for the programs that link this library: the work folder, a temporary folder kept in
/// use by an open probe file, "-name=value" parameters of a command line, and two digests. The
/// folder functions and their statics are meant for one thread, normally during start-up; the
/// others may run on any thread.
class ZEKCOMMON_API CZEKUtility {
 public:
  static constexpr int kWorkPathSize = 276;
  static constexpr int kTempPathSize = 520;

  CZEKUtility() = delete;

  /// Also makes the folder current; a failure is logged and leaves the work folder as it was.
  static void SetWorkPath(const wchar_t* path);
  /// The program's folder, without a closing separator, unless one was set.
  static const wchar_t* GetWorkPath();

  /// Sets up a folder that can hold files: `path` when a probe file can be made there, else the
  /// work folder's "tmp" folder, else the system's temporary folder. Null retries the default.
  static const wchar_t* SetTempPath(const wchar_t* path);
  static const wchar_t* GetTempPathW();
  /// Closes and removes the probe file. It also runs at exit.
  static void DeleteTempFile();

  /// Splits a line by the Windows command-line rules; see `zek::parseArguments`.
  static void parse_cmdline(const wchar_t* commandLine, wchar_t** argv, wchar_t* args,
                            int* argumentCount, int* characterCount);
  /// Null stays null. Only ASCII white space is skipped.
  static const wchar_t* SkipSpace(const wchar_t* text);
  /// The value of the first argument "-name=value" (blanks may stand before the "="); the name
  /// matches in case.
  static zek::WideString ParseParameterStr(const wchar_t* commandLine, const wchar_t* name,
                                           const wchar_t* defaultValue);
  /// An empty value gives the default, and one without leading digits 0.
  static int ParseParameterInt(const wchar_t* commandLine, const wchar_t* name, int defaultValue);

  /// 32 lower-case hexadecimal digits.
  static std::string GetMD5(std::string data);
  /// The HMAC-SHA1 of `text` under `key`, in Base64: 28 characters.
  static std::string GetHMACSHA1(std::string key, std::string text);

  static wchar_t work_path[kWorkPathSize];
  static wchar_t tempPath[kTempPathSize];
  static wchar_t tempFileName[kTempPathSize];
  static std::FILE* tempFile;
  static int initTempFile;
};
