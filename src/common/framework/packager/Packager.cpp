#include "zek/common/framework/Packager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "framework/packager/Count30.h"
#include "framework/packager/Failure.h"
#include "platform/Format.h"
#include "platform/TextUnits.h"
#include "zek/common/framework/CmdPackager.h"
#include "zek/core/StringBuilder.h"

namespace zek::wire {
namespace {

constexpr std::uint32_t kMaxCommandText = 1000;
constexpr int kMaxCommandBuffer = 10 * 1024 * 1024;

/// Takes `count` units, up to the first NUL, straight into a block of just their size that becomes
/// `text`'s. Units of 16 bits are UTF-16 as they stand.
void decodeText(const std::uint8_t* bytes, std::size_t count, WideString& text) {
  // The commonest text, an empty one, needs no block.
  if (count == 0) {
    if (!text.isEmpty()) text = WideString();
    return;
  }
  wchar_t* units = StringBuilder<wchar_t>::newBlock(text, count);
  if (!platform::widenUnits(bytes, count, units)) return;
  // Seldom: the text ends early, and takes a block of the size up to the NUL.
  const std::size_t length = std::wstring_view(units, count).find(L'\0');
  units = StringBuilder<wchar_t>::newBlock(text, length);
  platform::widenUnits(bytes, length, units);
}

}  // namespace

Packager::Packager(const Packager& other) : kind_(other.kind_) {
  *this = other;
}

Packager& Packager::operator=(const Packager& other) {
  if (this == &other) return *this;
  Empty();
  if (Write(other.buffer_, other.dataSize_)) readPointer_ = other.readPointer_;
  return *this;
}

void Packager::Shrink() {
  Empty();
  if (buffer_ == block()) return;
  std::free(buffer_);
  buffer_ = block();
  bufferSize_ = kBlockSize;
}

void Packager::ZeroBlock() {
  std::memset(block(), 0, kBlockSize);
}

bool Packager::Grow(int size) {
  if (kind_ == Kind::kData) {
    Log::error(L"CDataPackager Alloc Error: m_iBufSize %d, m_iDataSize %d, allocSize %d",
               bufferSize_, dataSize_, size);
    return false;
  }
  constexpr int kLimit = CCmdPackager::kMaxDataSize;
  if (size > kLimit - dataSize_)
    return fail(L"Command Package extends max length limit(%d)", kLimit);

  const int blocks = (dataSize_ + size + kBlockSize - 1) / kBlockSize;
  const int capacity = std::min(blocks * kBlockSize, kLimit);
  const bool isOnHeap = buffer_ != block();
  void* grown = std::realloc(isOnHeap ? buffer_ : nullptr, capacity);
  if (!grown) return fail(L"Error: malloc(%d) error!", capacity);
  if (!isOnHeap) std::memcpy(grown, block(), dataSize_);
  buffer_ = static_cast<std::uint8_t*>(grown);
  bufferSize_ = capacity;
  return true;
}

bool Packager::Write(const void* bytes, int size) {
  // The bytes may be this payload's own, which moves when it grows: they are found again by their
  // place in it.
  const auto* source = static_cast<const std::uint8_t*>(bytes);
  const std::less<const std::uint8_t*> before;
  const bool isOwn = !before(source, buffer_) && before(source, buffer_ + bufferSize_);
  const std::ptrdiff_t offset = isOwn ? source - buffer_ : 0;
  std::uint8_t* place = Append(size);
  if (!place || size == 0) return place != nullptr;
  std::memmove(place, isOwn ? buffer_ + offset : source, size);
  return true;
}

bool Packager::Read(void* bytes, int size) {
  const std::uint8_t* place = Take(size);
  if (place && size > 0) std::memcpy(bytes, place, size);
  return place != nullptr;
}

bool Packager::Read(bool& value) {
  const std::uint8_t* byte = Take(1);
  if (byte) value = *byte != 0;
  return byte != nullptr;
}

bool Packager::Write(float value) {
  const std::string text = platform::format("%f", static_cast<double>(value));
  const auto length = static_cast<std::uint8_t>(text.size());
  return Write(length) && Write(text.data(), length);
}

bool Packager::Read(float& value) {
  std::uint8_t length = 0;
  char text[std::numeric_limits<std::uint8_t>::max() + 1];
  if (!Read(length) || !Read(text, length)) return false;
  text[length] = '\0';
  platform::scan(text, "%f", &value);
  return true;
}

// `Write30` and `Read30` in a form that the text functions inline: for a short text, a call for
// its count cost more than all the rest of its bytes.
inline bool Packager::Append30(std::uint32_t value) {
  std::uint8_t* bytes = Append(count30::sizeOf(value));
  if (bytes) count30::store(bytes, value);
  return bytes != nullptr;
}

inline bool Packager::Take30(std::uint32_t& value) {
  if (GetUnreadSize() == 0) return false;
  const std::uint8_t* bytes = Take(count30::sizeFromFirstByte(buffer_[readPointer_]));
  if (bytes) value = count30::load(bytes);
  return bytes != nullptr;
}

bool Packager::WriteText(std::wstring_view text) {
  // A count of one byte and room for all, as nearly every text has. The other cases have a
  // function of their own, whose set-up would otherwise cost this one as much as its units.
  const std::size_t count = text.size();
  const int size = static_cast<int>(1 + 2 * count);
  if (count > 0x3F || size > bufferSize_ - dataSize_) return WriteLongText(text);
  std::uint8_t* bytes = buffer_ + dataSize_;
  dataSize_ += size;
  *bytes = static_cast<std::uint8_t>(count);
  platform::narrowUnits(text.data(), count, bytes + 1);
  return true;
}

[[gnu::noinline]] bool Packager::WriteLongText(std::wstring_view text) {
  const auto count = static_cast<std::uint32_t>(text.size());
  if (text.size() > count30::kMask) return false;
  std::uint8_t* bytes = nullptr;
  // The count and the units at once where both fit, as they nearly always do; otherwise the count
  // goes first, as it always has, and may be all that fits.
  const std::uint64_t size = count30::sizeOf(count) + std::uint64_t{2} * count;
  const int room = bufferSize_ - dataSize_;
  if (size <= static_cast<std::uint64_t>(room)) {
    bytes = count30::store(Append(static_cast<int>(size)), count);
  } else {
    if (!Append30(count)) return false;
    if (count == 0) return true;
    bytes = Append(static_cast<int>(2 * count));
    if (!bytes) return false;
  }
  platform::narrowUnits(text.data(), count, bytes);
  return true;
}

bool Packager::Write(const wchar_t* text) {
  if (!text) return WriteText(L"");
  // Where a `wchar_t` holds more than a unit, a character beyond 16 bits takes two.
  if constexpr (sizeof(wchar_t) > sizeof(std::uint16_t)) return Write(WideString(text));
  return WriteText(text);
}

bool Packager::Read(WideString& text) {
  // A count of one byte, as nearly every text has, is below any limit, and its units are found
  // with one check. Everything else has a function of its own, as in writing.
  const int unread = GetUnreadSize();
  if (unread <= 0 || buffer_[readPointer_] > 0x3F) return ReadLongText(text);
  const int units = buffer_[readPointer_];
  const std::uint8_t* bytes = buffer_ + readPointer_ + 1;
  // Units that are not all there leave the count taken, as for a longer count.
  if (2 * units >= unread) {
    ++readPointer_;
    return false;
  }
  readPointer_ += 1 + 2 * units;
  decodeText(bytes, static_cast<std::size_t>(units), text);
  return true;
}

[[gnu::noinline]] bool Packager::ReadLongText(WideString& text) {
  std::uint32_t count = 0;
  if (!Take30(count)) return false;
  if (kind_ == Kind::kCommand && count > kMaxCommandText) {
    text = WideString();
    return false;
  }
  const std::uint8_t* bytes = Take(static_cast<int>(2 * count));
  if (!bytes) return false;

  decodeText(bytes, count, text);
  return true;
}

bool Packager::IsBufferSizeAllowed(int size) const {
  return size >= 0 && (kind_ == Kind::kData || size <= kMaxCommandBuffer);
}

bool Packager::Write(const Buffer& buffer) {
  const int size = buffer.getBufferSize();
  return IsBufferSizeAllowed(size) && Write(size) && Write(buffer.getBuffer(), size);
}

bool Packager::Read(Buffer& buffer) {
  // A size beyond the bytes that are left is refused before the buffer is sized for it, so that a
  // peer cannot make it allocate what it never sends.
  int size = 0;
  return Read(size) && IsBufferSizeAllowed(size) && size <= GetUnreadSize() &&
         buffer.setBufferSize(size) == size && Read(buffer.getBuffer(), size);
}

bool Packager::Write15(std::uint16_t value) {
  value &= 0x7FFF;
  if (value < 0x80) return Write(static_cast<std::uint8_t>(value));
  return Write(static_cast<std::uint16_t>(value | 0x8000));
}

bool Packager::Read15(std::uint16_t& value) {
  std::uint8_t first = 0;
  std::uint8_t second = 0;
  if (!Read(first)) return false;
  const bool isLong = first & 0x80;
  if (isLong && !Read(second)) return false;
  value = isLong ? static_cast<std::uint16_t>((first & 0x7F) << 8 | second) : first;
  return true;
}

bool Packager::Write30(std::uint32_t value) {
  return Append30(value);
}

bool Packager::Read30(std::uint32_t& value) {
  return Take30(value);
}

bool Packager::Read30(unsigned long& value) {
  std::uint32_t narrow = 0;
  if (!Read30(narrow)) return false;
  value = narrow;
  return true;
}

}  // namespace zek::wire
