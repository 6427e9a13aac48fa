#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Types.h"

#ifdef _WIN32
#include <guiddef.h>
#else
struct _GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
#endif

/// The messages by which a window learns that devices come and go.
namespace platform {

constexpr unsigned kDeviceArrival = 0x8000;
constexpr unsigned kDeviceRemoveComplete = 0x8004;

/// The class of all HID interfaces.
constexpr _GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

/// A message's second value, which may hold a pointer. It is `long` wherever that can.
using MessageParam = std::make_signed_t<UserWord>;

/// What a device-change message points to. The system's own record ends after `reserved` unless
/// it is about an interface, and then with the name's terminator.
struct DeviceBroadcast {
  static constexpr std::uint32_t kInterface = 5;
  static constexpr std::size_t kNameCapacity = 260;

  std::uint32_t size = sizeof(DeviceBroadcast);
  std::uint32_t deviceType = kInterface;
  std::uint32_t reserved = 0;
  _GUID interfaceClass = kHidInterfaceClass;
  wchar_t name[kNameCapacity] = {};

  MessageParam asParam() const { return reinterpret_cast<MessageParam>(this); }

  /// The name of the interface that a message is about; null when it is about anything else.
  static const wchar_t* interfaceName(MessageParam param) {
    const auto* broadcast = reinterpret_cast<const DeviceBroadcast*>(param);
    return broadcast && broadcast->deviceType == kInterface ? broadcast->name : nullptr;
  }
};

}  // namespace platform
