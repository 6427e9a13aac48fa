#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "framework/packager/PackageHeader.h"
#include "platform/Bytes.h"
#include "zek/common/framework/CmdPackager.h"

/// Inlined into the socket's reading, where the call would cost about as much as the taking.
[[gnu::always_inline]] inline bool CCmdPackager::Receive(std::span<const std::uint8_t> packet) {
  using zek::wire::PackageHeader;
  // A small package that lies whole in the packet, nearly every one, is taken without the checks
  // of reading field by field; any other goes the long way, which says what is wrong.
  constexpr std::size_t kFixedSize = PackageHeader::kStreamFixed;
  if (packet.size() < kFixedSize) return ReceiveFields(packet);
  const auto word = platform::loadLittle<std::uint32_t>(packet.data() + sizeof(std::uint16_t));
  const bool hasFrom = word & PackageHeader::kHasFrom;
  const bool hasTarget = word & PackageHeader::kHasTarget;
  const std::size_t start = kFixedSize + (hasFrom + hasTarget) * sizeof(zek::Uuid);
  const std::size_t size = word >> PackageHeader::kSizeShift;
  if (size > kBlockSize || packet.size() < start || packet.size() - start < size) {
    return ReceiveFields(packet);
  }
  Clear();
  id_ = platform::loadLittle<std::uint16_t>(packet.data());
  const std::uint8_t* address = packet.data() + kFixedSize;
  from_ = target_ = zek::Uuid();
  if (hasFrom) {
    std::memcpy(&from_, address, sizeof from_);
    address += sizeof from_;
  }
  if (hasTarget) std::memcpy(&target_, address, sizeof target_);
  platform::copyFew(Append(static_cast<int>(size)), packet.data() + start, size);
  return true;
}
