#pragma once

#include <cstdint>
#include <list>

#include "zek/core/Stream.h"

namespace zek {

/// A first-in, first-out stream of any size. Beyond 10 MiB its middle moves to a temporary file
/// that all streams share. One thread at a time may use a stream.
class ZEKCORE_API MemoryStream : public IO {
 public:
  ZEK_CLASS(MemoryStream)

  /// The number is not used.
  static Handle<MemoryStream> createInstance(int);

  /// A copy has the same unread bytes, and is independent: two streams over the same pieces would
  /// each count bytes that a read through the other has taken.
  MemoryStream(const MemoryStream& other);
  MemoryStream& operator=(const MemoryStream& other);
  Handle<MemoryStream> clone() const;

  int available() const override { return available_; }
  int peek(void* buffer, int size) const override;
  int read(void* buffer, int size) override;
  int write(const void* buffer, int size) override;

  void importFrom(InputStream& stream) override;
  void exportTo(OutputStream& stream) const override;

  /// Drops the unread bytes.
  void clear();

 protected:
  MemoryStream();
  ~MemoryStream() override;

 private:
  struct Cache;
  class Spares;

  bool makeRoom();
  bool bringBackFirstSlot();

  std::list<Cache> caches_;
  int available_ = 0;
  bool hasSpilled_ = false;
};

/// A memory stream has the form of a `Buffer`. Reading replaces its bytes; writing keeps them.
ZEKCORE_API InputStream& operator>>(InputStream& stream, MemoryStream& target);
ZEKCORE_API OutputStream& operator<<(OutputStream& stream, const MemoryStream& source);

}  // namespace zek
