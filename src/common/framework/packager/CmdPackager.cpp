#include "zek/common/framework/CmdPackager.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <tuple>

#include "framework/packager/Failure.h"
#include "framework/packager/PackageHeader.h"

using zek::wire::fail;
using zek::wire::PackageHeader;
namespace count30 = zek::wire::count30;

namespace {

/// Bytes in memory, read in place.
class ByteReader {
 public:
  ByteReader(const void* bytes, int size)
      : rest_(static_cast<const std::uint8_t*>(bytes), bytes ? std::max(size, 0) : 0) {}

  int available() const { return static_cast<int>(rest_.size()); }

  int peek(void* buffer, int size) const {
    const int count = std::clamp(size, 0, available());
    std::copy_n(rest_.begin(), count, static_cast<std::uint8_t*>(buffer));
    return count;
  }

  int read(void* buffer, int size) {
    // Whole values, the usual case, become plain moves once their size is known.
    if (size > 0 && static_cast<std::size_t>(size) <= rest_.size()) {
      std::memcpy(buffer, rest_.data(), size);
      rest_ = rest_.subspan(size);
      return size;
    }
    const int count = peek(buffer, size);
    rest_ = rest_.subspan(count);
    return count;
  }

 private:
  std::span<const std::uint8_t> rest_;
};

/// Bytes in memory as a source.
class MemorySource final : public zek::Input {
 public:
  MemorySource(const void* bytes, int size) : bytes_(bytes, size) {}

  int available() const override { return bytes_.available(); }
  int peek(void* buffer, int size) const override { return bytes_.peek(buffer, size); }
  int read(void* buffer, int size) override { return bytes_.read(buffer, size); }

 private:
  ByteReader bytes_;
};

bool readWhole(auto& source, void* bytes, int size) {
  return source.read(bytes, size) == size;
}

template <class T>
bool readLittle(auto& source, T& value) {
  std::uint8_t bytes[sizeof(T)];
  if (!readWhole(source, bytes, sizeof bytes)) return false;
  value = platform::loadLittle<T>(bytes);
  return true;
}

bool readAddress(auto& source, bool isPresent, zek::Uuid& address) {
  address = zek::Uuid();
  return !isPresent || readWhole(source, &address, sizeof address);
}

bool readCount30(ByteReader& source, std::uint32_t& value) {
  std::uint8_t bytes[4] = {};
  source.peek(bytes, 1);
  if (!readWhole(source, bytes, count30::sizeFromFirstByte(bytes[0]))) return false;
  value = count30::load(bytes);
  return true;
}

void join(const PackageHeader& header, const CCmdPackager& package, void* out) {
  auto* payload = std::copy_n(header.GetBytes(), header.GetSize(), static_cast<std::uint8_t*>(out));
  std::copy_n(package.GetBuffer(), package.GetDataSize(), payload);
}

}  // namespace

void CCmdPackager::SetAddress(const zek::Uuid& from, const zek::Uuid& target) {
  // Through copies, so that a package's own two addresses can be exchanged.
  std::tie(from_, target_) = std::pair(from, target);
}

void CCmdPackager::GetAddress(zek::Uuid& from, zek::Uuid& target) const {
  from = from_;
  target = target_;
}

bool CCmdPackager::Send(zek::OutputStream& stream) const {
  const PackageHeader header(*this, PackageHeader::Form::kStream);
  const int size = GetDataSize();
  if (stream.write(header.GetBytes(), header.GetSize()) != header.GetSize() ||
      (size > 0 && stream.write(GetBuffer(), size) != size)) {
    return fail(L"Send Command Package error!");
  }
  return true;
}

bool CCmdPackager::Receive(zek::InputStream& stream) {
  return ReceiveFrom(stream);
}

bool CCmdPackager::ReceiveFields(std::span<const std::uint8_t> packet) {
  ByteReader source(packet.data(), static_cast<int>(packet.size()));
  return ReceiveFrom(source);
}

template <class Source>
bool CCmdPackager::ReceiveFrom(Source& stream) {
  Clear();
  std::uint32_t word = 0;
  if (!readLittle(stream, id_)) return fail(L"Error:Read Command ID error!!");
  if (!readLittle(stream, word)) return fail(L"Error:Read Command Size(%d) error!", id_);
  if (!readAddress(stream, word & PackageHeader::kHasFrom, from_)) {
    return fail(L"Error:Read Command(%d) Src Address error!", id_);
  }
  if (!readAddress(stream, word & PackageHeader::kHasTarget, target_)) {
    return fail(L"Error:Read Command(%d) Dest Address error!", id_);
  }
  return ReceivePayload(stream, static_cast<int>(word >> PackageHeader::kSizeShift));
}

template <class Source>
bool CCmdPackager::ReceivePayload(Source& stream, int size) {
  // `Alloc` reports a size beyond the limit without allocating.
  if (size > kMaxDataSize) return Alloc(size);

  // In doubling steps, so that memory follows the bytes that came and not the size announced.
  while (GetDataSize() < size) {
    const int step = std::min(size - GetDataSize(), std::max(GetDataSize(), kBlockSize));
    std::uint8_t* place = Append(step);
    if (place && readWhole(stream, place, step)) continue;
    Clear();
    return place && fail(L"Error:Read Command(%d) data error!", id_);
  }
  return true;
}

int CCmdPackager::Pack(void* out, int size) const {
  const PackageHeader header(*this, PackageHeader::Form::kCompact);
  const int total = header.GetSize() + GetDataSize();
  if (!out) return total;
  if (total > size) return 0;
  join(header, *this, out);
  return total;
}

int CCmdPackager::Unpack(const void* in, int size) {
  Clear();
  ByteReader source(in, size);
  std::uint32_t word = 0;
  if (!readLittle(source, id_) || !readCount30(source, word) ||
      !readAddress(source, word & PackageHeader::kHasFrom, from_) ||
      !readAddress(source, word & PackageHeader::kHasTarget, target_)) {
    return 0;
  }
  const int dataSize = static_cast<int>(word >> PackageHeader::kSizeShift);
  std::uint8_t* payload = dataSize <= source.available() ? Append(dataSize) : nullptr;
  if (!payload) return 0;
  source.read(payload, dataSize);
  return size - source.available();
}

bool CCmdPackager_packageToBuffer(const CCmdPackager& package, zek::Buffer& buffer) {
  const PackageHeader header(package, PackageHeader::Form::kStream);
  const int total = header.GetSize() + package.GetDataSize();
  if (buffer.setBufferSize(total) != total) return false;
  join(header, package, buffer.getBuffer());
  return true;
}

bool CCmdPackager_bufferToPackage(const zek::Buffer& buffer, CCmdPackager& package) {
  zek::InputStream stream(new MemorySource(buffer.getBuffer(), buffer.getBufferSize()));
  return package.Receive(stream);
}
