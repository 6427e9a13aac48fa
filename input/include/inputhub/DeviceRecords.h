#pragma once

#include <cstdint>

#include "corvane/Array.h"

// The plain records that pass between the host, the input manager and its plug-ins.

/// A family of controllers. The numbers are stored in the device configuration.
enum EDeviceName : std::int32_t {
  kDeviceNone = 0,
  kDeviceZii = 3,
  kDevicePhone = 9,
  kDeviceFlyDigi = 14,
  kDeviceCyWee = 15,
  kDeviceYaoJia = 18,
  kDeviceSensorStick = 20,
  kDeviceNolvia = 25,
  kDeviceKinect = 28,
};

/// The host's own number for a kind of phone; inputhub only keeps it.
enum eMobileModel : std::int32_t {};

/// The size of each text in these records, with its terminator.
inline constexpr int kDeviceTextCapacity = 260;

/// Names one device: a phone by its address, others by the name that their plug-in gives them.
struct tagDEVICEIDENTITY {
  wchar_t Name[kDeviceTextCapacity];
};

/// The device that a player or a plug-in's slot holds.
struct tagDEVICEINPUTSEQ {
  EDeviceName DeviceType;
  tagDEVICEIDENTITY Identity;
  eMobileModel MobileModel;
  std::int32_t Connected;
  std::int32_t Reserved;
  wchar_t ReservedTexts[2][kDeviceTextCapacity];
};

/// One sample of a controller.
struct DEVICEINPUT {
  /// Always 13.
  std::int32_t InputKind;
  /// From HID devices 1, or 2 with the extended groups.
  std::int32_t SampleLevel;
  std::int32_t ExtendedValid;
  std::uint8_t Reserved1[4];
  /// Any value but 0 means pressed.
  std::uint8_t Buttons[20];
  std::uint8_t Reserved2[44];
  std::int32_t AccelValid;
  /// In g.
  float AccelX, AccelY, AccelZ;
  std::uint8_t Reserved3[12];
  std::int32_t Axis3Valid;
  float Axis3X, Axis3Y, Axis3Z;
  std::uint8_t Reserved4[24];
  std::int32_t Axis2Valid;
  std::uint8_t Reserved5[4];
  float Axis2X, Axis2Y;
  std::uint8_t Reserved6[72];
  /// The `EDeviceName` of the device.
  std::uint8_t SourceDevice;
  std::uint8_t ExtendedFlag;
  /// From 0 to 100; only Zii pads report it.
  std::uint8_t DeviceLevel;
  std::uint8_t FromHid;
};
static_assert(sizeof(DEVICEINPUT) == 240);

/// A phone that answered the search.
struct DeviceWifiInfo {
  wchar_t Reply[kDeviceTextCapacity];
  wchar_t Address[kDeviceTextCapacity];
};

/// A plug-in to load. Those of one mutex type exclude each other.
struct DevicePlugins {
  EDeviceName ID;
  std::int32_t MutexType;
};

/// A phone that was connected before.
struct DeviceConnectHistory {
  wchar_t Description[kDeviceTextCapacity];
};

/// The device that a player used last.
struct DeviceGameConnect {
  EDeviceName DeviceType;
  wchar_t Description[kDeviceTextCapacity];
};

namespace Corvane {

/// What was read from "DeviceConfig.xml".
struct DeviceConfigXML {
  TArray<DevicePlugins> Plugins;
  TArray<DeviceConnectHistory> ConnectHistory;
  /// By player.
  TArray<DeviceGameConnect> GameConnect;
};

/// A key or motion event of the brand's own controller, as the host pushes it.
struct NolviaCtlDevData {
  std::int32_t IsMotion;
  std::int32_t Slot;
  /// From 1 to 12.
  std::int32_t KeyCode;
  /// Its low byte becomes the button's value.
  std::int32_t KeyState;
  std::int32_t Reserved;
  /// In g: minus y, x, minus z.
  float Motion[3];
};
static_assert(sizeof(NolviaCtlDevData) == 32);

}  // namespace Corvane
