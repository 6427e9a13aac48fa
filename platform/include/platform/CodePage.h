#pragma once

#include <string>
#include <string_view>

/// Text in a Windows code page. Page 0 is the system's default, which is 936 on Linux. A character
/// that has no counterpart becomes a stand-in such as '?'; an unknown page gives empty text.
namespace platform {

std::string toCodePage(int codePage, std::wstring_view text);
std::wstring fromCodePage(int codePage, std::string_view text);

/// Whether `byte` opens a character of two bytes.
bool isLeadByte(int codePage, unsigned char byte);

}  // namespace platform
