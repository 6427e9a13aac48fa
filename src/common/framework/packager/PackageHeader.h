#pragma once

#include <cstdint>
#include <cstring>

#include "framework/packager/Count30.h"
#include "zek/common/framework/CmdPackager.h"

namespace zek::wire {

/// The bytes before a package's payload: the id, a word of the payload's size and two flags, and
/// the addresses that the flags announce.
class PackageHeader {
 public:
  /// The word has four bytes in the stream form, and one to four in the compact form.
  enum class Form { kStream, kCompact };

  static constexpr std::uint32_t kHasFrom = 1;
  static constexpr std::uint32_t kHasTarget = 2;
  static constexpr int kSizeShift = 2;
  static constexpr int kLargest = sizeof(std::uint16_t) + sizeof(std::uint32_t) + 2 * sizeof(Uuid);

  PackageHeader(const CCmdPackager& package, Form form) {
    const Uuid& from = package.GetFromAddress();
    const Uuid& target = package.GetTargetAddress();
    const std::uint32_t word = static_cast<std::uint32_t>(package.GetDataSize()) << kSizeShift |
                               (from.isNull() ? 0 : kHasFrom) | (target.isNull() ? 0 : kHasTarget);
    platform::storeLittle(bytes_, package.GetCmdID());
    size_ = sizeof(std::uint16_t);
    if (form == Form::kStream) {
      platform::storeLittle(bytes_ + size_, word);
      size_ += sizeof word;
    } else {
      count30::store(bytes_ + size_, word);
      size_ += count30::sizeOf(word);
    }
    if (word & kHasFrom) Add(from);
    if (word & kHasTarget) Add(target);
  }

  const std::uint8_t* GetBytes() const { return bytes_; }
  int GetSize() const { return size_; }

 private:
  void Add(const Uuid& address) {
    std::memcpy(bytes_ + size_, &address, sizeof address);
    size_ += sizeof address;
  }

  std::uint8_t bytes_[kLargest];
  int size_;
};

}  // namespace zek::wire
