#pragma once

#include <cstddef>

#include "zek/core/Stream.h"

namespace zek {

/// An owned block of bytes. When memory runs out it is empty; it never throws.
class ZEKCORE_API Buffer {
 public:
  Buffer() = default;

  /// The bytes start undefined.
  explicit Buffer(int size) { setBufferSize(size); }

  Buffer(const Buffer& other) { *this = other; }
  Buffer& operator=(const Buffer& other);
  ~Buffer();

  bool operator==(const Buffer& other) const;
  bool operator!=(const Buffer& other) const;

  int getBufferSize() const { return size_; }

  /// Another size loses the bytes. Gives the size that it now has.
  int setBufferSize(int size);

  /// Null when it is empty.
  void* getBuffer() { return data_; }
  const void* getBuffer() const { return data_; }
  operator void*() { return data_; }
  operator const void*() const { return data_; }

  /// Two lower-case digits a byte; either case is read.
  WideString convertToHex() const;
  bool convertFromHex(const WideString& text);

  WideString convertToBase64() const;
  bool convertFromBase64(const WideString& text);

 private:
  int size_ = 0;
  void* data_ = nullptr;
};

/// A buffer is a `Varint` size and its bytes.
ZEKCORE_API InputStream& operator>>(InputStream& stream, Buffer& buffer);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const Buffer& buffer);

/// Base64 with padding and without line breaks. The text forms work on UTF-8.
ZEKCORE_API WideString base64_encode(const void* data, int size);
ZEKCORE_API WideString base64_encode(const WideString& text);
ZEKCORE_API WideString base64_decode(const WideString& text);

/// The number of bytes that a text stands for, by its length and padding.
ZEKCORE_API int base64_datasize(const WideString& text);

/// Writes at most `base64_datasize(text)` bytes, up to the first character that is no digit, and
/// gives their number.
ZEKCORE_API int base64_decode(const WideString& text, void* out);

/// The block copy and fill through which strings, buffers, memory streams and memory files move
/// their bytes. Their first call settles on the fastest that the processor has. The blocks must not
/// overlap.
extern ZEKCORE_API void* (*__memcpy__)(void* destination, const void* source, std::size_t size);
extern ZEKCORE_API void* (*__memset__)(void* destination, int value, std::size_t size);

}  // namespace zek
