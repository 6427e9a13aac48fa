#include "zek/core/Character.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/CodePage.h"
#include "zek/core/String.h"

namespace zek {
namespace {

struct Encoding {
  int codePage;
  /// Each name stands between blanks.
  std::string_view names;
};

constexpr Encoding kEncodings[] = {
    {1252,
     " ansi_x3.4-1968 ansi_x3.4-1986 ascii english cp367 cp819 csascii ibm367 ibm819 iso-8859-1"
     " iso-ir-100 iso-ir-6 iso646-us iso8859-1 iso_646.irv:1991 iso_8859-1 iso_8859-1:1987 latin1"
     " us us-ascii windows-1252 "},
    {950, " big5 csbig5 x-x-big5 "},
    {936, " chinese csgb2312 csiso58gb231280 gb2312 gb_2312-80 hz-gb-2312 iso-ir-58 "},
    {949,
     " cseuckr csksc56011987 euc-kr iso-ir-149 korean ks-c-5601 ks-c-5601-1987 ks_c_5601"
     " ks_c_5601-1987 ks_c_5601-1989 ksc-5601 ksc5601 ksc_5601 "},
    {50225, " csiso2022kr iso-2022-kr "},
    {28592, " csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso_8859-2 iso_8859-2:1987 l2 latin2 "},
    {1255,
     " csisolatinhebrew hebrew iso-8859-8 iso-ir-138 iso_8859-8 iso_8859-8:1988 windows-1255 "},
    {20866, " cskoi8r koi8-r "},
    {932, " csshiftjis ms_kanji shift-jis shift_jis japanese x-sjis "},
    {852, " ibm852 "},
    {866, " ibm866 "},
    {1250, " windows-1250 x-cp1250 "},
    {1251, " windows-1251 x-cp1251 "},
    {1253, " windows-1253 "},
    {1254, " windows-1254 "},
    {1256, " windows-1256 "},
    {1257, " windows-1257 "},
    {1258, " windows-1258 "},
    {874, " windows-874 "},
};

std::atomic<int> currentCodePage = 0;

bool isContinuation(char byte) {
  return (byte & 0xC0) == 0x80;
}

/// Asks the page itself: taking every byte of 0x80 or above as the first of two would swallow the
/// character after it in a page of single bytes such as 1252.
bool isLeadByte(unsigned char byte) {
  return platform::isLeadByte(getCodePage(), byte);
}

std::string toAnsi(int code) {
  const auto unit = static_cast<wchar_t>(code & 0xFFFF);
  return unit ? platform::toCodePage(getCodePage(), {&unit, 1}) : std::string();
}

}  // namespace

int stringCharLength(const char* text) {
  const int announced = (text[0] & 0xF0) == 0xE0 ? 3 : (text[0] & 0xE0) == 0xC0 ? 2 : 1;
  int length = 1;
  while (length < announced && isContinuation(text[length])) ++length;
  return length;
}

char* stringChar(const char* text, int& code) {
  constexpr int kLeadMasks[] = {0x7F, 0x1F, 0x0F};
  const int length = stringCharLength(text);
  code = text[0] & kLeadMasks[length - 1];
  for (int i = 1; i < length; ++i) code = code << 6 | (text[i] & 0x3F);
  return const_cast<char*>(text + length);
}

unsigned char* stringChar(const unsigned char* text, int& code) {
  const std::size_t length = isLeadByte(text[0]) && text[1] ? 2 : 1;
  code = text[0] < 0x80 ? text[0]
                        : platform::fromCodePage(getCodePage(),
                                                 {reinterpret_cast<const char*>(text), length})[0];
  return const_cast<unsigned char*>(text + length);
}

int stringLength(const char* text) {
  int count = 0;
  for (; *text; text += stringCharLength(text)) ++count;
  return count;
}

int stringLength(const unsigned char* text) {
  int count = 0;
  for (; *text; ++text, ++count) {
    if (isLeadByte(*text) && !*++text) break;
  }
  return count;
}

template <>
int charLength<unsigned char>(int code) {
  return static_cast<int>(toAnsi(code).size());
}

int charToString(char* buffer, int code) {
  constexpr int kLeadBits[] = {0x00, 0xC0, 0xE0};
  code &= 0xFFFF;
  const int length = code == 0 ? 0 : code < 0x80 ? 1 : code < 0x800 ? 2 : 3;
  for (int i = length - 1; i > 0; --i, code >>= 6) {
    buffer[i] = static_cast<char>(0x80 | (code & 0x3F));
  }
  if (length > 0) buffer[0] = static_cast<char>(kLeadBits[length - 1] | code);
  buffer[length] = 0;
  return length;
}

int charToString(unsigned char* buffer, int code) {
  constexpr std::size_t kRoom = 2;
  std::string bytes = toAnsi(code);
  if (bytes.size() > kRoom) bytes.clear();
  std::copy_n(bytes.c_str(), bytes.size() + 1, buffer);
  return static_cast<int>(bytes.size());
}

int getCodePage() {
  return currentCodePage;
}

bool setCodePage(int codePage) {
  currentCodePage = codePage;
  return true;
}

bool setCodePage(const char* name) {
  Utf8String lowered(name);
  if (lowered.toLowerCase().find(' ') >= 0) return false;
  const Utf8String word = " " + lowered + " ";
  for (const auto& [codePage, names] : kEncodings) {
    if (names.find(word.view()) != names.npos) return setCodePage(codePage);
  }
  return false;
}

}  // namespace zek
