#pragma once

#include <cstdint>
#include <utility>

#include "zek/core/Exception.h"
#include "zek/core/Unknown.h"

namespace zek {

/// A source of bytes. It never throws: a negative count is a failure.
class ZEKCORE_API Input : public virtual Unknown {
 public:
  /// How many bytes can be read without waiting.
  virtual int available() const = 0;

  /// Copy up to `size` bytes and give their number; only `read` consumes them.
  virtual int peek(void* buffer, int size) const = 0;
  virtual int read(void* buffer, int size) = 0;
};

/// A sink for bytes. It never throws: a negative count is a failure.
class ZEKCORE_API Output : public virtual Unknown {
 public:
  /// Takes up to `size` bytes and gives their number.
  virtual int write(const void* buffer, int size) = 0;
};

/// A source and a sink in one object.
class ZEKCORE_API IO : public Input, public Output {};

/// Shares a source, and reads values from it with `>>`, which throws `Exception` on failure.
/// Without a source every count is -1.
class ZEKCORE_API InputStream {
 public:
  InputStream() = default;
  InputStream(Input* input) : input_(input) {}

  /// Always true.
  bool attach(Input* input);
  Handle<Input> detach() { return std::move(input_); }
  bool isNull() const { return input_.isNull(); }

  int available() const { return input_ ? input_->available() : -1; }
  virtual int peek(void* buffer, int size) const;
  int read(void* buffer, int size) { return input_ ? input_->read(buffer, size) : -1; }
  bool read(std::uint8_t& byte) { return read(&byte, 1) == 1; }

 private:
  Handle<Input> input_;
};

/// Shares a sink, and writes values to it with `<<`, which throws `Exception` on failure.
/// Without a sink every count is -1.
class ZEKCORE_API OutputStream {
 public:
  OutputStream() = default;
  OutputStream(Output* output) : output_(output) {}

  /// Always true.
  bool attach(Output* output);
  Handle<Output> detach() { return std::move(output_); }
  bool isNull() const { return output_.isNull(); }

  int write(const void* buffer, int size) { return output_ ? output_->write(buffer, size) : -1; }
  bool write(std::uint8_t byte) { return write(&byte, 1) == 1; }

 private:
  Handle<Output> output_;
};

// A scalar is its bytes, the lowest first. A `bool` is one byte, and any but 0 reads as true.
#define ZEK_STREAMED_SCALARS(X) \
  X(bool)                       \
  X(char)                       \
  X(int8_t)                     \
  X(uint8_t)                    \
  X(int16_t)                    \
  X(uint16_t)                   \
  X(int32_t)                    \
  X(uint32_t)                   \
  X(int64_t)                    \
  X(uint64_t)                   \
  X(float)                      \
  X(double)
#define ZEK_DECLARE_SCALAR_OPERATORS(T)                               \
  ZEKCORE_API InputStream& operator>>(InputStream& stream, T& value); \
  ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const T& value);
ZEK_STREAMED_SCALARS(ZEK_DECLARE_SCALAR_OPERATORS)
#undef ZEK_DECLARE_SCALAR_OPERATORS

/// A pointer would otherwise go out as a `bool`.
OutputStream& operator<<(OutputStream& stream, const void* pointer) = delete;

// A string is a `Varint` count and that many bytes of UTF-8. A failed read leaves it as it was.
ZEKCORE_API InputStream& operator>>(InputStream& stream, WideString& text);
ZEKCORE_API InputStream& operator>>(InputStream& stream, Utf8String& text);
ZEKCORE_API InputStream& operator>>(InputStream& stream, AnsiString& text);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const WideString& text);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const Utf8String& text);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const AnsiString& text);

/// Copies all that `in` has available.
ZEKCORE_API OutputStream& operator<<(OutputStream& out, InputStream& in);

}  // namespace zek
