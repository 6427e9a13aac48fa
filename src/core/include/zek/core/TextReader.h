#pragma once

#include "zek/core/Api.h"
#include "zek/core/Stream.h"
#include "zek/core/String.h"
#include "zek/core/Unknown.h"

namespace zek {

/// Decodes the bytes of an input into strings. Zero characters are dropped, and a byte-order mark
/// is a character like any other. Copies share one position; one thread at a time may use them.
class ZEKCORE_API TextReader {
 public:
  /// `Wide` is little-endian UTF-16, and `Ansi` the current code page.
  enum CharacterSet : int { Utf8, Wide, Ansi };

  /// The decoder of one character set.
  class ZEKCORE_API IReader : public Unknown {
   public:
    explicit IReader(Input* input) : input_(input) {}

    Input* getInput() const { return input_; }

    /// The next UTF-16 code unit, or -1 at the end of the input.
    virtual int readChar() = 0;

    /// Whether `readChar` has something to work on without waiting.
    virtual bool hasMore() const;

   protected:
    /// The input's next byte, or -1.
    int readByte();

   private:
    Handle<Input> input_;
  };

  class Utf8Reader;
  class WideReader;
  class AnsiReader;

  TextReader() = default;
  TextReader(Input* input, CharacterSet set) { open(input, set); }

  /// Moving a reader leaves it open, as copying does.
  TextReader(const TextReader&) = default;
  TextReader& operator=(const TextReader&) = default;

  /// A null input or an unknown set gives false and leaves the reader closed.
  bool open(Input* input, CharacterSet set);
  void close() { reader_ = nullptr; }

  /// Reads all that is left; false only when the reader is closed.
  bool read(String_T<wchar_t>& text);
  bool read(String_T<char>& text);
  bool read(String_T<unsigned char>& text);

  /// Reads up to a line feed, without it or any carriage return; false when nothing is left.
  bool readLine(String_T<wchar_t>& line);
  bool readLine(String_T<char>& line);
  bool readLine(String_T<unsigned char>& line);

 private:
  Handle<IReader> reader_;
};

/// Decodes UTF-8. Nothing is refused: a broken sequence gives the bits that it has, and the byte
/// that broke a two- or three-byte sequence is lost with it. A four-byte sequence gives its
/// surrogate pair, so that characters beyond the 16-bit range arrive whole instead of as four
/// unrelated ones; when it is broken, its lead gives its low bits and the bytes read after it are
/// decoded again, since they may start the next character.
class ZEKCORE_API TextReader::Utf8Reader : public IReader {
 public:
  using IReader::IReader;

  int readChar() override;
  bool hasMore() const override;

 private:
  int nextByte();
  int readShortSequence(int lead, int length);
  int readLongSequence(int lead);

  /// What a four-byte sequence left over: its low surrogate or, if it was broken, the bytes read
  /// after its lead, the next one last.
  int lowSurrogate_ = 0;
  int unread_[3] = {};
  int unreadCount_ = 0;
};

/// Decodes little-endian UTF-16.
class ZEKCORE_API TextReader::WideReader : public IReader {
 public:
  using IReader::IReader;

  int readChar() override;
};

/// Decodes the current code page. A double-byte character that is cut off gives 0. Only the code
/// page's lead bytes take a second byte: in a single-byte code page every byte is a character of
/// its own, and taking the next one with it would swallow that character.
class ZEKCORE_API TextReader::AnsiReader : public IReader {
 public:
  using IReader::IReader;

  int readChar() override;
};

}  // namespace zek
