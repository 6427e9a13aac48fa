#pragma once

#include "zek/common/framework/Wire.h"

/// An item or gift box that a player owns.
struct ZEKCOMMON_API FGameItem {
  ZEK_RECORD(FGameItem)

  /// Stored texts count an item's expiry in seconds from this time.
  static const zek::WideString _DiscardStartTime;

  /// Whether it has a name and a count, and has not expired.
  bool IsValid();

  std::int32_t Integer1 = 0, Count = 0;
  zek::WideString Text1, Name, Text3, Text4, Text5, Text6;
  /// A `zek::Time` text, or empty for never.
  zek::WideString ExpiryTime;
  zek::WideString Text8, Text9, Text10, Text11, Text12;
  ZEK_FIELDS(Integer1, Count, Text1, Name, Text3, Text4, Text5, Text6, ExpiryTime, Text8, Text9,
             Text10, Text11, Text12)
};
