#include "platform/CodePage.h"

#include <windows.h>

namespace platform {

std::string toCodePage(int codePage, std::wstring_view text) {
  const auto convert = [&](char* out, int room) {
    return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out, room,
                               nullptr, nullptr);
  };
  std::string result(convert(nullptr, 0), '\0');
  convert(result.data(), static_cast<int>(result.size()));
  return result;
}

std::wstring fromCodePage(int codePage, std::string_view text) {
  const auto convert = [&](wchar_t* out, int room) {
    return MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out, room);
  };
  std::wstring result(convert(nullptr, 0), L'\0');
  convert(result.data(), static_cast<int>(result.size()));
  return result;
}

bool isLeadByte(int codePage, unsigned char byte) {
  return byte >= 0x80 && IsDBCSLeadByteEx(codePage, byte);
}

}  // namespace platform
