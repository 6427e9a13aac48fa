#pragma once

#include "zek/core/Character.h"
#include "zek/core/String.h"

namespace zek {

/// Conversions between UTF-16, UTF-8 and the current ANSI code page. A null text, or a code page
/// that the system does not know, gives an empty string.
class ZEKCORE_API StringHelper {
 public:
  StringHelper() = delete;

  static Utf8String wideToUtf8(const wchar_t* text);
  static WideString utf8ToWide(const char* text);
  static AnsiString wideToAnsi(const wchar_t* text);
  static WideString ansiToWide(const unsigned char* text);
  static Utf8String ansiToUtf8(const unsigned char* text);
  static AnsiString utf8ToAnsi(const char* text);
};

/// Borrows a text of any encoding and turns into the string type that is asked for.
class ZEKCORE_API StringConvert {
 public:
  explicit StringConvert(const unsigned char* text) : ansi_(text) {}
  explicit StringConvert(const char* text) : utf8_(text) {}
  explicit StringConvert(const wchar_t* text) : wide_(text) {}

  operator AnsiString() const;
  operator Utf8String() const;
  operator WideString() const;

 private:
  const unsigned char* ansi_ = nullptr;
  const char* utf8_ = nullptr;
  const wchar_t* wide_ = nullptr;
};

ZEKCORE_API WideString convertToString(bool value);
ZEKCORE_API WideString convertToString(signed char value);
ZEKCORE_API WideString convertToString(unsigned char value);
ZEKCORE_API WideString convertToString(short value);
ZEKCORE_API WideString convertToString(unsigned short value);
ZEKCORE_API WideString convertToString(int value);
ZEKCORE_API WideString convertToString(unsigned int value);
ZEKCORE_API WideString convertToString(long value);
ZEKCORE_API WideString convertToString(unsigned long value);
ZEKCORE_API WideString convertToString(long long value);
ZEKCORE_API WideString convertToString(unsigned long long value);
/// Up to 8 significant digits of a float, and 16 of a double.
ZEKCORE_API WideString convertToString(float value);
ZEKCORE_API WideString convertToString(double value);
ZEKCORE_API WideString convertToString(const char* text);
ZEKCORE_API WideString convertToString(const unsigned char* text);
ZEKCORE_API WideString convertToString(const wchar_t* text);
ZEKCORE_API WideString convertToString(const Utf8String& text);
ZEKCORE_API WideString convertToString(const AnsiString& text);
ZEKCORE_API WideString convertToString(const WideString& text);

/// The system's message for an error code; empty when it has none.
ZEKCORE_API WideString getErrorString(int code);
ZEKCORE_API WideString getLastErrorString();

/// Takes the ASCII letters, digits and underscores off the front of `text`.
ZEKCORE_API WideString readToken(WideString& text);
ZEKCORE_API void skipSpaces(WideString& text);
/// Drops everything up to and including the first line feed.
ZEKCORE_API void skipLine(WideString& text);
/// Drops leading white space and lines that start with '#'.
ZEKCORE_API void skipComments(WideString& text);

}  // namespace zek
