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
  static constexpr int kStreamFixed = sizeof(std::uint16_t) + sizeof(std::uint32_t);
  static constexpr int kLargest = kStreamFixed + 2 * sizeof(Uuid);

  PackageHeader(const CCmdPackager& package, Form form)
      : size_(static_cast<int>(Store(package, form, bytes_) - bytes_)) {}

  /// The size of the stream form's header.
  static int StreamSize(const CCmdPackager& package) {
    return kStreamFixed + (package.GetFromAddress().isNull() ? 0 : sizeof(Uuid)) +
           (package.GetTargetAddress().isNull() ? 0 : sizeof(Uuid));
  }

  /// Writes the header to `out`, which has room for `kLargest` bytes, and gives its end.
  static std::uint8_t* Store(const CCmdPackager& package, Form form, std::uint8_t* out) {
    const Uuid& from = package.GetFromAddress();
    const Uuid& target = package.GetTargetAddress();
    const std::uint32_t word = static_cast<std::uint32_t>(package.GetDataSize()) << kSizeShift |
                               (from.isNull() ? 0 : kHasFrom) | (target.isNull() ? 0 : kHasTarget);
    platform::storeLittle(out, package.GetCmdID());
    out += sizeof(std::uint16_t);
    if (form == Form::kStream) {
      platform::storeLittle(out, word);
      out += sizeof word;
    } else {
      out = count30::store(out, word);
    }
    if (word & kHasFrom) out = Add(out, from);
    if (word & kHasTarget) out = Add(out, target);
    return out;
  }

  const std::uint8_t* GetBytes() const { return bytes_; }
  int GetSize() const { return size_; }

 private:
  static std::uint8_t* Add(std::uint8_t* out, const Uuid& address) {
    std::memcpy(out, &address, sizeof address);
    return out + sizeof address;
  }

  std::uint8_t bytes_[kLargest];
  int size_;
};

}  // namespace zek::wire
