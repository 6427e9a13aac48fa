#pragma once

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/Bytes.h"
#include "zek/common/Api.h"
#include "zek/core/Buffer.h"
#include "zek/core/String.h"
#include "zek/core/Uuid.h"

namespace zek::wire {

template <class T, class... Types>
concept OneOf = (std::same_as<T, Types> || ...);

/// The integers that can travel. `long` takes 32 bits on every target.
template <class T>
concept Integer = OneOf<T, char, signed char, unsigned char, short, unsigned short, int,
                        unsigned int, long, unsigned long>;

/// What `CCmdPackager` and `CDataPackager` share: a payload and the encodings of its fields.
///
/// `Write` appends and `Read` takes from the read pointer. Both give false when the value does not
/// fit or is not there, and a fixed-width `Read` that fails consumes nothing. The first 64 KiB lie
/// inside the object, so it is large but seldom allocates. It belongs to one thread at a time.
class ZEKCOMMON_API Packager {
 public:
  static constexpr int kBlockSize = 0x10000;

  const std::uint8_t* GetBuffer() const { return buffer_; }
  int GetBufferSize() const { return bufferSize_; }
  int GetDataSize() const { return dataSize_; }
  int GetReadPointer() const { return readPointer_; }
  int GetUnreadSize() const { return dataSize_ - readPointer_; }

  /// Makes room for `size` more bytes; a failure is logged.
  bool Alloc(int size) { return size <= bufferSize_ - dataSize_ || Grow(size); }

  /// Integers go most significant byte first.
  template <Integer T>
  bool Write(T value) {
    std::uint8_t* bytes = Append(sizeof(OnWire<T>));
    if (bytes) platform::storeBig(bytes, static_cast<OnWire<T>>(value));
    return bytes != nullptr;
  }

  template <Integer T>
  bool Read(T& value) {
    const std::uint8_t* bytes = Take(sizeof(OnWire<T>));
    if (bytes) value = platform::loadBig<OnWire<T>>(bytes);
    return bytes != nullptr;
  }

  /// An enumeration travels as 32 bits.
  template <class T>
  requires std::is_enum_v<T>
  bool Write(T value) { return Write(static_cast<std::int32_t>(value)); }

  /// Takes nothing that merely converts to `bool`, such as a pointer.
  bool Write(std::same_as<bool> auto value) { return Write(std::uint8_t{value}); }
  bool Read(bool& value);

  /// A length byte and "%f" text. Text that is no number reads as a success and changes nothing.
  bool Write(float value);
  bool Read(float& value);

  /// Copied through a local, since growing may move an identifier that lies in the payload.
  bool Write(const Uuid& id) {
    const Uuid copy = id;
    std::uint8_t* bytes = Append(sizeof copy);
    if (bytes) std::memcpy(bytes, &copy, sizeof copy);
    return bytes != nullptr;
  }
  bool Read(Uuid& id) {
    const std::uint8_t* bytes = Take(sizeof id);
    if (bytes) std::memcpy(&id, bytes, sizeof id);
    return bytes != nullptr;
  }

  /// A 30-bit count and UTF-16 units, low byte first. Reading cuts the text at its first NUL.
  /// A text given by pointer goes as the `WideString` made of it would.
  bool Write(const WideString& text) {
    // An empty text, the commonest, is its count's one byte, which needs no call.
    const std::wstring_view units = text.view();
    return units.empty() ? Write(std::uint8_t{0}) : WriteText(units);
  }
  bool Write(const wchar_t* text);
  bool Read(WideString& text);

  /// A 32-bit size and the bytes.
  bool Write(const Buffer& buffer);
  bool Read(Buffer& buffer);

  /// Bytes as they are, without a count.
  bool Write(const void* bytes, int size);
  bool Read(void* bytes, int size);

  template <class T>
  bool Read(T* value) {
    return value && Read(*value);
  }

  /// The low 15 bits in one or two bytes.
  bool Write15(std::uint16_t value);
  bool Read15(std::uint16_t& value);
  bool Read15(std::uint16_t* value) { return value && Read15(*value); }

  /// The low 30 bits in one to four bytes.
  bool Write30(std::uint32_t value);
  bool Read30(std::uint32_t& value);
  bool Read30(unsigned long& value);
  bool Read30(OneOf<std::uint32_t, unsigned long> auto* value) { return value && Read30(*value); }

  /// Consumes `size` bytes and gives their place; null when they are not all there.
  const std::uint8_t* Take(int size) {
    if (size < 0 || size > GetUnreadSize()) return nullptr;
    readPointer_ += size;
    return buffer_ + readPointer_ - size;
  }

 protected:
  /// A command package can grow, and so limits its texts and buffers; a data package does neither.
  enum class Kind { kCommand, kData };

  explicit Packager(Kind kind) : kind_(kind) {}
  Packager(const Packager& other);
  Packager& operator=(const Packager& other);
  ~Packager() {
    if (buffer_ != block()) std::free(buffer_);
  }

  void Empty() { dataSize_ = readPointer_ = 0; }
  /// Empties the payload and hands back what it took beyond the inline block.
  void Shrink();
  void Rewind() { readPointer_ = 0; }
  void ZeroBlock();

  /// Room for a packet's length and a package's header ahead of the inline block.
  static constexpr int kHeadRoom = 48;

  /// The `size` bytes right before a payload that lies in the inline block, where the bytes that
  /// go ahead of it on the wire can be put without a copy of the payload; null for a payload on
  /// the heap, or more than `kHeadRoom` bytes.
  std::uint8_t* RoomBefore(int size) {
    return buffer_ == block() && size <= kHeadRoom ? buffer_ - size : nullptr;
  }

  /// Adds `size` bytes for the caller to fill; null when they do not fit.
  std::uint8_t* Append(int size) {
    if (size < 0 || !Alloc(size)) return nullptr;
    dataSize_ += size;
    return buffer_ + dataSize_ - size;
  }

 private:
  template <class T>
  using OnWire =
      std::conditional_t<(sizeof(T) <= 4), T,
                         std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>>;

  bool Grow(int size);
  bool WriteText(std::wstring_view text);
  bool WriteLongText(std::wstring_view text);
  bool ReadLongText(WideString& text);
  bool Append30(std::uint32_t value);
  bool Take30(std::uint32_t& value);
  bool IsBufferSizeAllowed(int size) const;

  std::uint8_t* block() { return storage_ + kHeadRoom; }

  const Kind kind_;
  std::uint8_t* buffer_ = block();
  int bufferSize_ = kBlockSize;
  int dataSize_ = 0;
  int readPointer_ = 0;
  /// The room before the inline block, and the block.
  std::uint8_t storage_[kHeadRoom + kBlockSize];
};

}  // namespace zek::wire
