#include "zek/core/TextReader.h"

#include <cstdint>
#include <string>
#include <utility>

#include "Utf16.h"
#include "platform/Bytes.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "zek/core/Character.h"

namespace zek {
namespace {

constexpr int kEnd = -1;
constexpr int kFirstPairedCode = 0x10000;
constexpr int kLastCode = 0x10FFFF;

enum class Extent { kAll, kLine };

bool isContinuation(int byte) {
  return byte != kEnd && (byte & 0xC0) == 0x80;
}

std::wstring readUnits(TextReader::IReader& reader, Extent extent) {
  const bool isLine = extent == Extent::kLine;
  std::wstring units;
  while (reader.hasMore()) {
    const int unit = reader.readChar();
    if (unit == kEnd || (isLine && unit == L'\n')) break;
    if (unit != 0 && !(isLine && unit == L'\r')) units += static_cast<wchar_t>(unit);
  }
  return units;
}

void store(std::wstring_view units, WideString& text) {
  text = WideString(units);
}

template <class T>
void store(std::wstring_view units, String_T<T>& text) {
  std::basic_string<T> bytes;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if constexpr (std::is_same_v<T, char>) {
      // A pair is one character, and UTF-8 has one four-byte sequence for it; its halves, each
      // written as a character of its own, would be no UTF-8 that another program reads.
      if (isHighSurrogate(units[i]) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
        bytes += platform::toUtf8(units.substr(i++, 2));
        continue;
      }
    }
    T character[4];
    bytes.append(character, charToString(character, units[i]));
  }
  text = String_T<T>(bytes);
}

template <class T>
bool readText(TextReader::IReader* reader, Extent extent, String_T<T>& text) {
  if (!reader || (extent == Extent::kLine && !reader->hasMore())) return false;
  store(readUnits(*reader, extent), text);
  return true;
}

}  // namespace

bool TextReader::open(Input* input, CharacterSet set) {
  // The old decoder may be the input's last owner, so it goes only when the new one exists.
  IReader* reader = nullptr;
  if (input && set == Utf8) reader = new Utf8Reader(input);
  if (input && set == Wide) reader = new WideReader(input);
  if (input && set == Ansi) reader = new AnsiReader(input);
  reader_ = reader;
  return reader != nullptr;
}

bool TextReader::read(String_T<wchar_t>& text) {
  return readText(reader_, Extent::kAll, text);
}

bool TextReader::read(String_T<char>& text) {
  return readText(reader_, Extent::kAll, text);
}

bool TextReader::read(String_T<unsigned char>& text) {
  return readText(reader_, Extent::kAll, text);
}

bool TextReader::readLine(String_T<wchar_t>& line) {
  return readText(reader_, Extent::kLine, line);
}

bool TextReader::readLine(String_T<char>& line) {
  return readText(reader_, Extent::kLine, line);
}

bool TextReader::readLine(String_T<unsigned char>& line) {
  return readText(reader_, Extent::kLine, line);
}

bool TextReader::IReader::hasMore() const {
  return input_ && input_->available() > 0;
}

int TextReader::IReader::readByte() {
  std::uint8_t byte = 0;
  return input_ && input_->read(&byte, 1) == 1 ? byte : kEnd;
}

bool TextReader::Utf8Reader::hasMore() const {
  return lowSurrogate_ != 0 || unreadCount_ > 0 || IReader::hasMore();
}

int TextReader::Utf8Reader::readChar() {
  if (lowSurrogate_ != 0) return std::exchange(lowSurrogate_, 0);
  const int lead = nextByte();
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) return readShortSequence(lead, 2);
  if ((lead & 0xF0) == 0xE0) return readShortSequence(lead, 3);
  if ((lead & 0xF8) == 0xF0) return readLongSequence(lead);
  return lead & 0x7F;
}

int TextReader::Utf8Reader::nextByte() {
  return unreadCount_ > 0 ? unread_[--unreadCount_] : readByte();
}

int TextReader::Utf8Reader::readShortSequence(int lead, int length) {
  char bytes[4] = {static_cast<char>(lead)};
  for (int i = 1; i < length; ++i) {
    // The byte that breaks a sequence is lost with it.
    const int byte = nextByte();
    if (!isContinuation(byte)) break;
    bytes[i] = static_cast<char>(byte);
  }
  int code = 0;
  stringChar(bytes, code);
  return code;
}

int TextReader::Utf8Reader::readLongSequence(int lead) {
  int bytes[3];
  int count = 0;
  int code = lead & 0x07;
  bool whole = true;
  while (whole && count < 3) {
    const int byte = nextByte();
    if (byte != kEnd) bytes[count++] = byte;
    whole = isContinuation(byte);
    code = code << 6 | (byte & 0x3F);
  }

  if (whole && code >= kFirstPairedCode && code <= kLastCode) {
    lowSurrogate_ = 0xDC00 | (code & 0x3FF);
    return 0xD800 | (code - kFirstPairedCode) >> 10;
  }
  while (count > 0) unread_[unreadCount_++] = bytes[--count];
  return lead & 0x7F;
}

int TextReader::WideReader::readChar() {
  std::uint8_t bytes[2];
  if (!getInput() || getInput()->read(bytes, 2) != 2) return kEnd;
  return platform::loadLittle<std::uint16_t>(bytes);
}

int TextReader::AnsiReader::readChar() {
  const int first = readByte();
  if (first == kEnd) return kEnd;

  unsigned char bytes[3] = {static_cast<unsigned char>(first)};
  if (platform::isLeadByte(getCodePage(), bytes[0])) {
    const int second = readByte();
    if (second == kEnd) return 0;
    bytes[1] = static_cast<unsigned char>(second);
  }
  int code = 0;
  stringChar(bytes, code);
  return code;
}

}  // namespace zek
