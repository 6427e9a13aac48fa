#pragma once

#include <cstdarg>
#include <string>

/// `printf` and `scanf` with their Windows meanings on every target, and without a locale:
/// `%s` and `%c` take the format's own character type and `%S` and `%C` the other one, `%hs` is
/// always narrow and `%ls` always wide, `%ld` is 32 bits, and `%lld` and `%I64d` are 64.
/// Narrow text is UTF-8.
namespace platform {

std::string vformat(const char* format, std::va_list arguments);
std::wstring vformat(const wchar_t* format, std::va_list arguments);
std::string format(const char* format, ...);
std::wstring format(const wchar_t* format, ...);

/// Gives the number of fields stored, or -1 when the text ends before the first one.
int scan(const char* text, const char* format, ...);
int scan(const wchar_t* text, const wchar_t* format, ...);

}  // namespace platform
