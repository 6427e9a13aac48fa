#pragma once

#include <cstdint>

#include "corvane/Array.h"
#include "corvane/String.h"

/// How the host means to use the receiver. inputhub only keeps the number.
enum EMepsinInputType : std::int32_t {};

namespace Corvane {

/// A kind of remote, each with a plug-in of its own.
enum ERemoteType : std::int32_t {
  Ert_None = -1,
  Ert_Android,
  Ert_Mepsin,
  Ert_Android_Tcl,
  Ert_Android_Mitv,
  Ert_Android_Letv,
  Ert_Android_Lenove,
  Ert_Unisen,
  Ert_Android_Coocaa,
  Ert_Android_Whaley,
  Ert_Bluet_Zivoo,
  Ert_Android_TencentMobile,
  Ert_Android_Hisense,
  /// The receiver on this machine's own USB port.
  Ert_Win32_Mepsin,
  Ert_Ble_Mepsin,
};

enum ERemoteStat : std::int32_t { kRemoteWithoutMotion, kRemoteWithMotion };

/// A battery's level, from empty to full.
enum EGameRemotePower : std::int32_t { kPowerUnknown = -1, kPowerEmpty = 0, kPowerFull = 4 };

/// How hard a remote is to shake. The number is passed on as it is.
enum EShakeStrength : std::int32_t {};

/// One sample: an acceleration in m/s², an angular rate in rad/s, or yaw, pitch and roll in
/// radians.
struct SSensorData {
  float x = 0, y = 0, z = 0;
  /// In milliseconds; 0 or less means that there is no sample.
  std::int64_t time = 0;

  bool operator==(const SSensorData&) const = default;
};

/// An orientation as a device works it out itself, in radians.
struct CEuler {
  float pitch = 0, yaw = 0, roll = 0;

  bool operator==(const CEuler&) const = default;
};

/// Where a remote points on the screen.
struct FlyingBatData {
  int x = -1, y = -1;

  bool operator==(const FlyingBatData&) const = default;
};

/// How one device slot stood at the last tick.
struct SRemoteState {
  enum { kInactive, kWithMotion, kWithoutMotion };

  ERemoteType type = Ert_None;
  int device = 0;
  int state = kInactive;
  /// -1 when no player is bound to it.
  int player = -1;
};

/// One entry of "channelinputconfig.xml".
struct ChannelInputConfig {
  ERemoteType type = Ert_None;
  /// The orientation filter's step in microseconds, and its gain.
  std::int64_t interval = 20000;
  float factor = 0.02f;
  /// Negative when the entry binds no player.
  int playerId = -1;
  int deviceId = 0;

  bool operator==(const ChannelInputConfig&) const = default;
};

/// A report on the pairing of a Bluetooth pad.
struct SRemoteBluetoothEvent {
  enum : int {
    kSearch = 0x1000,
    kPairSuccess = 0x2000,
    kPairFailed = 0x2001,
    kConnectSuccess = 0x3000,
    kConnectFailed = 0x3001,
    kInquiry = 0x4000,
  };

  FString name;
  /// Device addresses.
  TArray<FString> values;
  int code = 0;
};

}  // namespace Corvane
