#include "zek/core/TextWriter.h"

#include <cstdint>
#include <vector>

#include "platform/Bytes.h"
#include "zek/core/StringHelper.h"

namespace zek {

bool TextWriter::open(Output* output, CharacterSet set) {
  // The old encoder may be the output's last owner, so it goes only when the new one exists.
  IWriter* writer = nullptr;
  if (output && set == Utf8) writer = new Utf8Writer(output);
  if (output && set == Wide) writer = new WideWriter(output);
  if (output && set == Ansi) writer = new AnsiWriter(output);
  writer_ = writer;
  return writer != nullptr;
}

bool TextWriter::write(const String_T<char>& text) {
  return writer_ && writer_->write(text);
}

bool TextWriter::write(const String_T<wchar_t>& text) {
  return writer_ && writer_->write(text);
}

bool TextWriter::write(const String_T<unsigned char>& text) {
  return writer_ && writer_->write(text);
}

int TextWriter::print(const wchar_t* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = vprintf(format, arguments);
  va_end(arguments);
  return length;
}

int TextWriter::vprintf(const wchar_t* format, std::va_list arguments) {
  WideString text;
  const int length = text.vprintf(format, arguments);
  return write(text) ? length : -1;
}

bool TextWriter::IWriter::writeBytes(const void* bytes, int size) {
  return output_ && output_->write(bytes, size) == size;
}

bool TextWriter::Utf8Writer::write(const String_T<char>& text) {
  return writeBytes(text.getBuffer(), text.getBufferLength() - 1);
}

bool TextWriter::Utf8Writer::write(const String_T<wchar_t>& text) {
  return write(StringHelper::wideToUtf8(text));
}

bool TextWriter::Utf8Writer::write(const String_T<unsigned char>& text) {
  return write(StringHelper::ansiToUtf8(text));
}

bool TextWriter::WideWriter::write(const String_T<char>& text) {
  return write(StringHelper::utf8ToWide(text));
}

bool TextWriter::WideWriter::write(const String_T<wchar_t>& text) {
  const std::wstring_view units = text.view();
  std::vector<std::uint8_t> bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    platform::storeLittle(&bytes[i * 2], static_cast<std::uint16_t>(units[i]));
  }
  return writeBytes(bytes.data(), static_cast<int>(bytes.size()));
}

bool TextWriter::WideWriter::write(const String_T<unsigned char>& text) {
  return write(StringHelper::ansiToWide(text));
}

bool TextWriter::AnsiWriter::write(const String_T<char>& text) {
  return write(StringHelper::utf8ToAnsi(text));
}

bool TextWriter::AnsiWriter::write(const String_T<wchar_t>& text) {
  return write(StringHelper::wideToAnsi(text));
}

bool TextWriter::AnsiWriter::write(const String_T<unsigned char>& text) {
  return writeBytes(text.getBuffer(), text.getBufferLength() - 1);
}

}  // namespace zek
