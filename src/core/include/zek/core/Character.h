#pragma once

#include "zek/core/Api.h"

/// The characters of narrow text: `char` is UTF-8 of up to three bytes, `unsigned char` the
/// current ANSI code page. Malformed text never fails; it reads as shorter characters.
namespace zek {

/// The number of bytes, 1 to 3, of the character at `text`.
ZEKCORE_API int stringCharLength(const char* text);

/// Decodes the character at `text` into `code`, and gives the place after it.
ZEKCORE_API char* stringChar(const char* text, int& code);
ZEKCORE_API unsigned char* stringChar(const unsigned char* text, int& code);

/// The number of characters. An ANSI lead byte just before the terminator is not one.
ZEKCORE_API int stringLength(const char* text);
ZEKCORE_API int stringLength(const unsigned char* text);

/// The number of bytes that a UTF-16 unit takes in the current code page.
template <class T>
int charLength(int code) = delete;
template <>
ZEKCORE_API int charLength<unsigned char>(int code);

/// Writes a UTF-16 unit and a terminator, and gives the number of bytes before the terminator.
/// `buffer` needs room for 4 bytes of UTF-8 or 3 of ANSI.
ZEKCORE_API int charToString(char* buffer, int code);
ZEKCORE_API int charToString(unsigned char* buffer, int code);

/// The ANSI code page of the process; 0, the system's default, until it is set.
ZEKCORE_API int getCodePage();
ZEKCORE_API bool setCodePage(int codePage);
/// Takes a name such as "Shift_JIS"; false when it is unknown.
ZEKCORE_API bool setCodePage(const char* name);

}  // namespace zek
