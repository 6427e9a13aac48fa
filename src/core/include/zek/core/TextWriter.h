#pragma once

#include <cstdarg>

#include "zek/core/Api.h"
#include "zek/core/Stream.h"
#include "zek/core/String.h"
#include "zek/core/Unknown.h"

namespace zek {

/// Encodes strings into the bytes of an output, with no byte-order mark and line ends as they are.
/// Copies share the output; one thread at a time may use them.
class ZEKCORE_API TextWriter {
 public:
  /// `Wide` is little-endian UTF-16, and `Ansi` the current code page.
  enum CharacterSet : int { Utf8, Wide, Ansi };

  /// The encoder of one character set. Each text goes out in one write.
  class ZEKCORE_API IWriter : public Unknown {
   public:
    explicit IWriter(Output* output) : output_(output) {}

    virtual bool write(const String_T<char>& text) = 0;
    virtual bool write(const String_T<wchar_t>& text) = 0;
    virtual bool write(const String_T<unsigned char>& text) = 0;

   protected:
    bool writeBytes(const void* bytes, int size);

   private:
    Handle<Output> output_;
  };

  class Utf8Writer;
  class WideWriter;
  class AnsiWriter;

  TextWriter() = default;
  TextWriter(Output* output, CharacterSet set) { open(output, set); }

  /// Moving a writer leaves it open, as copying does.
  TextWriter(const TextWriter&) = default;
  TextWriter& operator=(const TextWriter&) = default;

  /// A null output or an unknown set gives false and leaves the writer closed.
  bool open(Output* output, CharacterSet set);
  void close() { writer_ = nullptr; }

  /// True when the output took every byte.
  bool write(const String_T<char>& text);
  bool write(const String_T<wchar_t>& text);
  bool write(const String_T<unsigned char>& text);

  /// Writes formatted text. Gives its length in characters, or -1.
  int print(const wchar_t* format, ...);
  int vprintf(const wchar_t* format, std::va_list arguments);

 private:
  Handle<IWriter> writer_;
};

/// Encodes UTF-8.
class ZEKCORE_API TextWriter::Utf8Writer : public IWriter {
 public:
  using IWriter::IWriter;

  bool write(const String_T<char>& text) override;
  bool write(const String_T<wchar_t>& text) override;
  bool write(const String_T<unsigned char>& text) override;
};

/// Encodes little-endian UTF-16.
class ZEKCORE_API TextWriter::WideWriter : public IWriter {
 public:
  using IWriter::IWriter;

  bool write(const String_T<char>& text) override;
  bool write(const String_T<wchar_t>& text) override;
  bool write(const String_T<unsigned char>& text) override;
};

/// Encodes the current code page.
class ZEKCORE_API TextWriter::AnsiWriter : public IWriter {
 public:
  using IWriter::IWriter;

  bool write(const String_T<char>& text) override;
  bool write(const String_T<wchar_t>& text) override;
  bool write(const String_T<unsigned char>& text) override;
};

}  // namespace zek
