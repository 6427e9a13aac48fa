#pragma once

#include <cstdint>

#include "zek/common/framework/Packager.h"

/// A payload of at most 64 KiB, for a record or sub-command that rides inside a command.
class ZEKCOMMON_API CDataPackager : public zek::wire::Packager {
 public:
  CDataPackager();

  /// The id is the user's own, and does not travel.
  void SetPackageID(std::uint16_t id) { id_ = id; }
  std::uint16_t GetPackageID() const { return id_; }

  /// Becomes as new.
  void Clear();

  /// Empties the payload, unlike `CCmdPackager::Reset`.
  void Reset() { Empty(); }

  /// Between UTF-16 units and whole characters. Both convert as much as fits, and give the number
  /// of elements written; an unpaired surrogate passes unchanged.
  static int utf16Tutf32(char32_t* out, int outCount, const char16_t* in, int inCount);
  static int utf32Tutf16(char16_t* out, int outCount, const char32_t* in, int inCount);

 private:
  std::uint16_t id_ = 0;
};
