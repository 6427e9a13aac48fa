#include "zek/core/Packet.h"

#include <algorithm>
#include <utility>

#include "platform/Bytes.h"
#include "zek/core/Exception.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

constexpr int kChunkSize = 4096;

constexpr wchar_t kInputFailed[] = L"";
constexpr wchar_t kInvalidSize[] = L"Invalid packet size";
constexpr wchar_t kOverLimit[] = L"Packet size over the limit";
constexpr wchar_t kBodyNotStored[] = L"Read packet error";
constexpr wchar_t kCopyFailed[] = L"OutputStream& operator <<(OutputStream &,InputStream &)";

}  // namespace

bool PacketWriter::attach(Output* output) {
  output_ = output;
  return true;
}

Handle<Output> PacketWriter::detach() {
  return std::exchange(output_, nullptr);
}

PacketWriter& PacketWriter::operator<<(InputStream& source) {
  const std::int32_t size = source.available();
  if (size < 0 || !output_) throw Exception(kCopyFailed);
  OutputStream output(output_);
  output << size << source;
  return *this;
}

bool PacketWriter::write(InputStream& source) {
  try {
    *this << source;
    return true;
  } catch (const Exception& exception) {
    Log::error(L"PacketWriter::write exception(%s)", exception.description().getBuffer());
    return false;
  }
}

bool PacketReader::attach(Input* input) {
  input_ = input;
  return true;
}

Handle<Input> PacketReader::detach() {
  dropPacket();
  return std::exchange(input_, nullptr);
}

bool PacketReader::read(InputStream& packet) {
  return !step(packet);
}

PacketReader& PacketReader::operator>>(InputStream& packet) {
  if (const Failure failure = step(packet)) throw Exception(failure);
  return *this;
}

std::span<const std::uint8_t> PacketReader::wholePacket(std::span<const std::uint8_t> bytes) const {
  if (!isBetweenPackets() || bytes.size() < kHeaderSize) return {};
  const std::int32_t size = platform::loadLittle<std::int32_t>(bytes.data());
  if (size <= 0 || size > sizeLimit_ || bytes.size() - kHeaderSize < static_cast<std::size_t>(size))
    return {};
  return bytes.subspan(kHeaderSize, size);
}

PacketReader::Failure PacketReader::step(InputStream& packet) {
  packet.detach();
  if (!input_) return kInputFailed;
  if (!body_) {
    const Failure failure = readLength();
    if (!body_) return failure;
  }
  return readBody(packet);
}

PacketReader::Failure PacketReader::readLength() {
  while (headerBytes_ < kHeaderSize) {
    const int count = input_->read(header_ + headerBytes_, kHeaderSize - headerBytes_);
    // A source may end between packets.
    if (count <= 0) return count < 0 && headerBytes_ > 0 ? kInputFailed : nullptr;
    headerBytes_ += count;
  }
  if (packetSize() <= 0) {
    dropPacket();
    return packetSize() < 0 ? kInvalidSize : nullptr;
  }
  if (packetSize() > sizeLimit_) {
    // Logged here, once: the caller ends the connection on the failure.
    Log::warning(L"Refused a packet of %d bytes, over the limit of %d", packetSize(), sizeLimit_);
    dropPacket();
    return kOverLimit;
  }
  body_ = MemoryStream::createInstance();
  return nullptr;
}

PacketReader::Failure PacketReader::readBody(InputStream& packet) {
  while (body_->available() < packetSize()) {
    std::uint8_t chunk[kChunkSize];
    const int count = input_->read(chunk, std::min(packetSize() - body_->available(), kChunkSize));
    if (count <= 0) return count < 0 ? kInputFailed : nullptr;
    if (body_->write(chunk, count) != count) {
      dropPacket();
      return kBodyNotStored;
    }
  }
  packet.attach(body_);
  dropPacket();
  return nullptr;
}

int PacketReader::packetSize() const {
  return platform::loadLittle<std::int32_t>(header_);
}

void PacketReader::dropPacket() {
  headerBytes_ = 0;
  body_ = nullptr;
}

}  // namespace zek
