#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "inputhub/InputPlugin.h"

// Reading and filling the device records.

namespace Corvane {

inline constexpr const wchar_t* kInvalidSlotName = L"Invalid Slot";

constexpr bool IsSlotNumber(int number) {
  return number >= 0 && number < kDeviceSlots;
}

/// As much of a text as a record holds; null is empty. Nothing is read past the terminator, since
/// hosts pass plain strings as identities.
std::wstring_view TextOf(const wchar_t* text);
inline std::wstring_view TextOf(const tagDEVICEIDENTITY& identity) {
  return TextOf(identity.Name);
}

/// Stores as much of a text as a record holds.
void StoreText(wchar_t* field, std::wstring_view text);
tagDEVICEIDENTITY MakeIdentity(std::wstring_view text);

constexpr wchar_t ToLower(wchar_t unit) {
  return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

inline bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return std::ranges::equal(a, b, {}, ToLower, ToLower);
}

/// Fills a slot's record for `FillDeviceSeqs`.
void DescribeSlot(tagDEVICEINPUTSEQ& record, std::wstring_view name, bool connected);

/// A sample at rest, with no button pressed.
DEVICEINPUT MakeSample(EDeviceName source);

inline float ClampAcceleration(float g) {
  return std::clamp(g, -4.0f, 4.0f);
}

/// The acceleration, from -4 g to nearly 4 g, that an unsigned byte stands for.
constexpr float AccelerationOfByte(std::uint8_t raw) {
  return static_cast<float>(raw - 128) * 0.03125f;
}

/// Where a report holds a button.
struct ButtonBit {
  int button;
  int byte;
  std::uint8_t mask;
};

/// A pressed button gets its mask as its value. One that is listed twice is pressed while exactly
/// one of its two bits is set.
void ReadButtons(std::span<const ButtonBit> layout, std::span<const std::uint8_t> report,
                 DEVICEINPUT& sample);

/// A device's latest sample, and those that the host has not fetched yet.
struct SampleQueue {
  /// A host that falls more than 50 samples behind loses all of them.
  void Add(const DEVICEINPUT& sample);
  void MoveTo(TArray<DEVICEINPUT>& out);

  DEVICEINPUT current{};
  TArray<DEVICEINPUT> waiting;
};

}  // namespace Corvane
