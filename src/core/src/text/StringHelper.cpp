#include "zek/core/StringHelper.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/Format.h"
#include "platform/Text.h"

namespace zek {
namespace {

template <class Number>
WideString formatted(const wchar_t* format, Number value) {
  return WideString(platform::format(format, value));
}

bool isTokenCharacter(wchar_t unit) {
  return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z') ||
         (unit >= '0' && unit <= '9') || unit == '_';
}

}  // namespace

Utf8String StringHelper::wideToUtf8(const wchar_t* text) {
  return text ? Utf8String(platform::toUtf8(text)) : Utf8String();
}

WideString StringHelper::utf8ToWide(const char* text) {
  return text ? WideString(platform::fromUtf8(text)) : WideString();
}

AnsiString StringHelper::wideToAnsi(const wchar_t* text) {
  if (!text) return {};
  return reinterpret_cast<const unsigned char*>(platform::toCodePage(getCodePage(), text).c_str());
}

WideString StringHelper::ansiToWide(const unsigned char* text) {
  if (!text) return {};
  return WideString(platform::fromCodePage(getCodePage(), reinterpret_cast<const char*>(text)));
}

Utf8String StringHelper::ansiToUtf8(const unsigned char* text) {
  return wideToUtf8(ansiToWide(text));
}

AnsiString StringHelper::utf8ToAnsi(const char* text) {
  return wideToAnsi(utf8ToWide(text));
}

StringConvert::operator AnsiString() const {
  if (utf8_) return StringHelper::utf8ToAnsi(utf8_);
  return wide_ ? StringHelper::wideToAnsi(wide_) : AnsiString(ansi_);
}

StringConvert::operator Utf8String() const {
  if (ansi_) return StringHelper::ansiToUtf8(ansi_);
  return wide_ ? StringHelper::wideToUtf8(wide_) : Utf8String(utf8_);
}

StringConvert::operator WideString() const {
  if (ansi_) return StringHelper::ansiToWide(ansi_);
  return utf8_ ? StringHelper::utf8ToWide(utf8_) : WideString(wide_);
}

WideString convertToString(bool value) {
  return value ? L"true" : L"false";
}

WideString convertToString(signed char value) {
  return formatted(L"%d", value);
}

WideString convertToString(unsigned char value) {
  return formatted(L"%d", value);
}

WideString convertToString(short value) {
  return formatted(L"%d", value);
}

WideString convertToString(unsigned short value) {
  return formatted(L"%d", value);
}

WideString convertToString(int value) {
  return formatted(L"%d", value);
}

WideString convertToString(unsigned int value) {
  return formatted(L"%u", value);
}

WideString convertToString(long value) {
  return formatted<long long>(L"%lld", value);
}

WideString convertToString(unsigned long value) {
  return formatted<unsigned long long>(L"%llu", value);
}

WideString convertToString(long long value) {
  return formatted(L"%lld", value);
}

WideString convertToString(unsigned long long value) {
  return formatted(L"%llu", value);
}

WideString convertToString(float value) {
  return formatted(L"%.8g", value);
}

WideString convertToString(double value) {
  return formatted(L"%.16g", value);
}

WideString convertToString(const char* text) {
  return StringHelper::utf8ToWide(text);
}

WideString convertToString(const unsigned char* text) {
  return StringHelper::ansiToWide(text);
}

WideString convertToString(const wchar_t* text) {
  return text;
}

WideString convertToString(const Utf8String& text) {
  return StringHelper::utf8ToWide(text);
}

WideString convertToString(const AnsiString& text) {
  return StringHelper::ansiToWide(text);
}

WideString convertToString(const WideString& text) {
  return text;
}

WideString getErrorString(int code) {
  return WideString(platform::errorText(code));
}

WideString getLastErrorString() {
  return getErrorString(platform::lastError());
}

WideString readToken(WideString& text) {
  const std::wstring_view all = text.view();
  const auto length = std::ranges::find_if_not(all, isTokenCharacter) - all.begin();
  WideString token(all.substr(0, length));
  text.erase(0, static_cast<int>(length));
  return token;
}

void skipSpaces(WideString& text) {
  text.trimLeft();
}

void skipLine(WideString& text) {
  const int lineFeed = text.find(L'\n');
  text.erase(0, lineFeed < 0 ? text.getLength() : lineFeed + 1);
}

void skipComments(WideString& text) {
  while (text.trimLeft()[0] == '#') skipLine(text);
}

}  // namespace zek
