#include <gtest/gtest.h>

#include "inputhub/RemoteManager.h"
#include "inputhub/RemotePlugins.h"
#include "platform/Library.h"

namespace test {
namespace {

using namespace Corvane;
using Samples = TArray<SSensorData>;

/// Whether `Class::Name` has an overload of exactly the type `Member`.
#define HAS_MEMBER(Class, Name, ...)     \
  ([]<class Member>() {                  \
    return requires {                    \
      static_cast<Member>(&Class::Name); \
    };                                   \
  }.template operator()<__VA_ARGS__>())
#define EXPECT_MEMBER(Class, Name, ...) \
  EXPECT_TRUE(HAS_MEMBER(Class, Name, __VA_ARGS__)) << #Class "::" #Name

/// Hosts link against these members as they were declared to them, so that a `const` more is
/// another name.
TEST(LinkedNames, AreThoseOfTheRemoteSide) {
  using M = FRemoteManager;
  EXPECT_MEMBER(M, IsChangeChannelInputConfig, bool(M::*)());
  EXPECT_MEMBER(M, GetConfigIntervalFactor, void(M::*)(ERemoteType, std::int64_t&, float&));
  EXPECT_MEMBER(M, FindRemoteByType, FRemote * (M::*)(ERemoteType));
  EXPECT_MEMBER(M, HasDongle, bool(M::*)(ERemoteType));
  EXPECT_MEMBER(M, GetRemoteIsConnected, int(M::*)(ERemoteType, int));
  EXPECT_MEMBER(M, GetRemotePower, EGameRemotePower(M::*)(ERemoteType, int));
  EXPECT_MEMBER(M, getPlayerNum, int(M::*)());
  EXPECT_MEMBER(M, GetRemote, FVirtualRemote * (M::*)(int));
  EXPECT_MEMBER(M, GetVirtualRemote, FVirtualRemote * (M::*)(int));
  EXPECT_MEMBER(M, GetCurRemoteIsConnected, int(M::*)(int));
  EXPECT_MEMBER(M, GetVirtualRemoteIsConnected, int(M::*)(int));
  EXPECT_MEMBER(M, GetVirtualRemoteDevId, int(M::*)(int));
  EXPECT_MEMBER(M, GetVirtualRemotePower, EGameRemotePower(M::*)(int));
  EXPECT_MEMBER(M, GetVirtualRemoteType, ERemoteType(M::*)(int));
  EXPECT_MEMBER(M, IsSupportHardwareEuler, bool(M::*)(int));
  EXPECT_MEMBER(M, GetHardwareEuler, CEuler(M::*)(int));
  EXPECT_MEMBER(M, GetCurData, void(M::*)(int, SSensorData&, SSensorData&));
  EXPECT_MEMBER(M, GetCurEuler, void(M::*)(int, SSensorData&));
  EXPECT_MEMBER(M, GetDataCache, void(M::*)(int, Samples&, Samples&));
  EXPECT_MEMBER(M, IsHasSensorChangeFromJava, int(M::*)());
  EXPECT_MEMBER(M, GetHardwareCursorOffset, FVector2(M::*)(int));
  EXPECT_MEMBER(M, IsSupportHardwareCursor, int(M::*)());
  EXPECT_MEMBER(M, GetFlyingBatData, FlyingBatData(M::*)());
  EXPECT_MEMBER(M, GetLeftFlyingBatData, FlyingBatData(M::*)());
  EXPECT_MEMBER(M, GetAssistFlyingBatData, FVector2(M::*)());
  EXPECT_MEMBER(M, IsEnableAssistMouse, int(M::*)());
  EXPECT_MEMBER(M, IsSupportBluetooth, int(M::*)());
  EXPECT_MEMBER(M, IsAttachMepsinUsb, int(M::*)());
  EXPECT_MEMBER(M, IsPairMepsinBle, int(M::*)());
  EXPECT_MEMBER(M, GetLastError, int(M::*)());
  EXPECT_MEMBER(M, GetHandleSharkMoudle, int(M::*)());
  EXPECT_MEMBER(M, GetLowPower, int(M::*)(int));
  EXPECT_MEMBER(M, GetRemoteDongleVersion, FString(M::*)());
  EXPECT_MEMBER(M, getMepsinInPutType, EMepsinInputType(M::*)());
  EXPECT_MEMBER(M, IsDoubleMiniRemote, bool(M::*)());
  EXPECT_MEMBER(M, OpenAudioControl, FString(M::*)());

  using V = FVirtualRemote;
  EXPECT_MEMBER(V, GetRemoteType, ERemoteType(V::*)());
  EXPECT_MEMBER(V, GetRemoteDevId, int(V::*)());
  EXPECT_MEMBER(V, GetRemotePlayerID, int(V::*)());
  EXPECT_MEMBER(V, getRemoteID, int(V::*)());
  EXPECT_MEMBER(V, GetRemotePlugin, FRemote * (V::*)());
  EXPECT_MEMBER(V, IsConnected, bool(V::*)());
  EXPECT_MEMBER(V, GetRemoteStat, ERemoteStat(V::*)());
  EXPECT_MEMBER(V, GetPower, EGameRemotePower(V::*)());
  EXPECT_MEMBER(V, IsSupportHardwareEuler, bool(V::*)());
  EXPECT_MEMBER(V, GetHardwareEuler, CEuler(V::*)());
  EXPECT_MEMBER(V, GetCurData, void(V::*)(SSensorData*, SSensorData*));
  EXPECT_MEMBER(V, GetCurData, void(V::*)(SSensorData&, SSensorData&));
  EXPECT_MEMBER(V, GetCurEuler, void(V::*)(SSensorData*));
  EXPECT_MEMBER(V, GetCurEuler, void(V::*)(SSensorData&));
  EXPECT_MEMBER(V, GetCurrsMcaAngle, FRotator(V::*)());
  EXPECT_MEMBER(V, GetDataCache, void(V::*)(Samples&, Samples&));
  EXPECT_MEMBER(V, GetDataCache, void(V::*)(Samples&));
  EXPECT_MEMBER(V, GetDataCache, void(V::*)(Samples*, Samples*, Samples*, int));
  EXPECT_MEMBER(V, GetCacheTime, std::int64_t(V::*)());
  EXPECT_MEMBER(V, GravityLocalToWorld, FVector3(V::*)(const SSensorData&, FVector3&));

  using J = FJavaPlugin;
  EXPECT_MEMBER(J, GetLowPower, int(J::*)(int));
  EXPECT_MEMBER(J, OpenAudioControl, FString(J::*)());

  using A = FRemoteAlgorithm;
  EXPECT_MEMBER(A, IsActionBegin, bool(A::*)());
  EXPECT_MEMBER(A, IsActionRespond, bool(A::*)());
  EXPECT_MEMBER(A, GetPower, float(A::*)());
  EXPECT_MEMBER(A, GetAccumulatePower, float(A::*)());
  EXPECT_MEMBER(A, GetActionRespondPitch, float(A::*)());
  EXPECT_MEMBER(A, GetLR_AveAngle, float(A::*)());
  EXPECT_MEMBER(A, GetLR_SumAngle, float(A::*)());
  EXPECT_MEMBER(A, GetUD_AveAngle, float(A::*)());
  EXPECT_MEMBER(A, GetUD_SumAngle, float(A::*)());
  EXPECT_MEMBER(A, GetAirMouseSpeed, void(A::*)(FVector2&));
  EXPECT_MEMBER(A, Get3DGesture, void(A::*)(FRotator&));
  EXPECT_MEMBER(A, UpdateYaw, A::ERemoteAction(A::*)(float, float&, float&));
  EXPECT_MEMBER(A, UpdatePitch, A::ERemoteAction(A::*)(float, float&, float&, float&, float&));
  EXPECT_MEMBER(A, UpdateX, void(A::*)(float&, float&));
  EXPECT_MEMBER(A, UpdateY, void(A::*)(float&, float&));
  EXPECT_MEMBER(A, UpdateZ, void(A::*)(float&, float&));
  EXPECT_MEMBER(A, ForecastMax, void(A::*)(float&, float&, float&));
}

#undef EXPECT_MEMBER
#undef HAS_MEMBER

// The 64-bit integer and the window message's parameter have other names on Windows.
#ifdef _WIN32
#define I64 "x"
#else
#define I64 "l"
#endif
#ifdef _WIN64
#define PARAM "x"
#else
#define PARAM "l"
#endif

/// Hosts that have only the declarations of these members find them in the library.
TEST(LinkedNames, AreInTheLibrary) {
  const platform::Library library(L"inputhub");
  ASSERT_TRUE(library) << library.error();
  for (const char* name : {
           "_ZN7Corvane10FHidPlugin13SetDeviceNameE11EDeviceName",
           "_ZN7Corvane11FJavaPluginC1ENS_11ERemoteTypeEi",
           "_ZN7Corvane11FJavaPlugin16OpenAudioControlEv",
           "_ZN7Corvane12IInputPlugin10OnReadDataEPcS1_S1_",
           "_ZN7Corvane12IInputPlugin10OnReadDataESt6vectorINS_16NolviaCtlDevDataESaIS2_EE",
           "_ZN7Corvane12IInputPlugin10OnReadDataEfff",
           "_ZN7Corvane12IInputPlugin10OnReadDataEifff",
           "_ZN7Corvane12IInputPlugin10OnReadDataEii",
           "_ZN7Corvane12IInputPlugin10TickPluginEv",
           "_ZN7Corvane12IInputPlugin12IsDeviceLostER17tagDEVICEIDENTITY",
           "_ZN7Corvane12IInputPlugin12IsPluginBusyEv",
           "_ZN7Corvane12IInputPlugin12SearchDeviceERNS_6TArrayI17tagDEVICEINPUTSEQEE",
           "_ZN7Corvane12IInputPlugin12SendUserDataER17tagDEVICEIDENTITYmPKhm",
           "_ZN7Corvane12IInputPlugin13ConnectDeviceER17tagDEVICEIDENTITYi",
           "_ZN7Corvane12IInputPlugin13SetHallWindowEP6HWND__",
           "_ZN7Corvane12IInputPlugin13SetPluginModeEiii",
           "_ZN7Corvane12IInputPlugin14GetPluginErrorEv",
           "_ZN7Corvane12IInputPlugin14ProcessCommandEPKwS2_",
           "_ZN7Corvane12IInputPlugin17SetInputEventSinkEPNS_15IInputEventSinkE",
           "_ZN7Corvane12IInputPlugin18GetHardwareVersionER17tagDEVICEIDENTITY",
           "_ZN7Corvane12IInputPlugin20SetMouseMotionEnableEi",
           "_ZN7Corvane12IInputPlugin21OnDeviceChangeMessageEj" PARAM,
           "_ZN7Corvane13FInputManager10IsIgnore2PEv",
           "_ZN7Corvane13FInputManager12IsUsbHotSwapEv",
           "_ZN7Corvane13FInputManager13GetClientTypeEv",
           "_ZN7Corvane13FInputManager13GetKinectTypeEv",
           "_ZN7Corvane13FInputManager13GetMobileTypeEv",
           "_ZN7Corvane13FInputManager13SetMobileTypeEi",
           "_ZN7Corvane13FInputManager15GetJoystickTypeEv",
           "_ZN7Corvane13FInputManager15GetWifiInfoListEv",
           "_ZN7Corvane13FInputManager15SetIsClientTypeEi",
           "_ZN7Corvane13FInputManager15SetJoystickTypeEi",
           "_ZN7Corvane13FInputManager17GetLastDeviceTypeEv",
           "_ZN7Corvane13FInputManager17GetNeedDeviceTypeEv",
           "_ZN7Corvane13FInputManager17SetLastDeviceTypeE11EDeviceName",
           "_ZN7Corvane13FInputManager17SetNeedDeviceTypeE11EDeviceName",
           "_ZN7Corvane13FInputManager18GetDeviceConfigXMLEv",
           "_ZN7Corvane13FInputManager18GetSensorstickTypeEv",
           "_ZN7Corvane13FInputManager18SetSensorstickTypeEi",
           "_ZN7Corvane13FInputManager19GetNolviaMobileTypeEv",
           "_ZN7Corvane13FInputManager21SetConnectFromServiceEi",
           "_ZN7Corvane13FInputManager24GetSpecialNeedDeviceTypeEv",
           "_ZN7Corvane13FInputManager24SetSpecialNeedDeviceTypeE11EDeviceName",
           "_ZN7Corvane13FInputManager8Ignore2PEi",
           "_ZN7Corvane14FRemoteManager12getPlayerNumEv",
           "_ZN7Corvane14FRemoteManager15IsPairMepsinBleEv",
           "_ZN7Corvane14FRemoteManager16GetVirtualRemoteEi",
           "_ZN7Corvane14FRemoteManager16OpenAudioControlEv",
           "_ZN7Corvane14FRemoteManager17CloseAudioControlEv",
           "_ZN7Corvane14FRemoteManager17InitMepsinManagerEv",
           "_ZN7Corvane14FRemoteManager17IsAttachMepsinUsbEv",
           "_ZN7Corvane14FRemoteManager18IsDoubleMiniRemoteEv",
           "_ZN7Corvane14FRemoteManager18IsSupportBluetoothEv",
           "_ZN7Corvane14FRemoteManager18ResetAndroidSensorEv",
           "_ZN7Corvane14FRemoteManager18getMepsinInPutTypeEv",
           "_ZN7Corvane14FRemoteManager19SetDoubleMiniRemoteEb",
           "_ZN7Corvane14FRemoteManager20InitBluetoothManagerEv",
           "_ZN7Corvane14FRemoteManager20InitMepsinBleManagerEv",
           "_ZN7Corvane14FRemoteManager23IsSupportHardwareCursorEv",
           "_ZN7Corvane14FRemoteManager23setSensorChangeFromJavaEi",
           "_ZN7Corvane14FRemoteManager25IsHasSensorChangeFromJavaEv",
           "_ZN7Corvane14FRemoteManager26IsChangeChannelInputConfigEv",
           "_ZN7Corvane14FRemoteManager27GetVirtualRemoteIsConnectedEi",
           "_ZN7Corvane14FRemoteManager27UpdateHistoryInputConfigXmlEv",
           "_ZN7Corvane14FRemoteManager7SetToNPEii",
           "_ZN7Corvane14FVirtualRemote10GetCurDataERNS_11SSensorDataES2_",
           "_ZN7Corvane14FVirtualRemote11GetCurEulerERNS_11SSensorDataE",
           "_ZN7Corvane14FVirtualRemote11getRemoteIDEv",
           "_ZN7Corvane14FVirtualRemote12GetCacheTimeEv",
           "_ZN7Corvane14FVirtualRemote12GetDataCacheERNS_6TArrayINS_11SSensorDataEEE",
           "_ZN7Corvane14FVirtualRemote12SetCacheTimeE" I64,
           "_ZN7Corvane14FVirtualRemote13GetRemoteTypeEv",
           "_ZN7Corvane14FVirtualRemote14GetRemoteDevIdEv",
           "_ZN7Corvane14FVirtualRemote15GetRemotePluginEv",
           "_ZN7Corvane14FVirtualRemote17GetRemotePlayerIDEv",
           "_ZN7Corvane14FVirtualRemote18GetRemoteAlgorithmEv",
           "_ZN7Corvane16FRemoteAlgorithm11ForecastMaxERfS1_S1_",
           "_ZN7Corvane16FRemoteAlgorithm11SetFirstRotERKNS_8FRotatorE",
           "_ZN7Corvane16FRemoteAlgorithm12Get3DGestureERNS_8FRotatorE",
           "_ZN7Corvane16FRemoteAlgorithm13IsActionBeginEv",
           "_ZN7Corvane16FRemoteAlgorithm14GetLR_AveAngleEv",
           "_ZN7Corvane16FRemoteAlgorithm14GetLR_SumAngleEv",
           "_ZN7Corvane16FRemoteAlgorithm14GetUD_AveAngleEv",
           "_ZN7Corvane16FRemoteAlgorithm14GetUD_SumAngleEv",
           "_ZN7Corvane16FRemoteAlgorithm15IsActionRespondEv",
           "_ZN7Corvane16FRemoteAlgorithm16GetAirMouseSpeedERNS_8FVector2E",
           "_ZN7Corvane16FRemoteAlgorithm18GetAccumulatePowerEv",
           "_ZN7Corvane16FRemoteAlgorithm21GetActionRespondPitchEv",
           "_ZN7Corvane16FRemoteAlgorithm7UpdateXERfS1_",
           "_ZN7Corvane16FRemoteAlgorithm7UpdateYERfS1_",
           "_ZN7Corvane16FRemoteAlgorithm7UpdateZERfS1_",
           "_ZN7Corvane16FRemoteAlgorithm8GetPowerEv",
           "_ZN7Corvane16FRemoteAlgorithmC1EPNS_14FVirtualRemoteE",
           "_ZN7Corvane20FHidCyWeeWin32Plugin11CloseDeviceER17tagDEVICEIDENTITY",
           "_ZN7Corvane20FHidCyWeeWin32Plugin11GetSlotNameEi",
           "_ZN7Corvane20FHidCyWeeWin32Plugin13ConnectDeviceER17tagDEVICEIDENTITYi",
           "_ZN7Corvane21FHidYaoJiaWin32Plugin11GetSlotNameEi",
           "_ZN7Corvane22FHidFlyDigiWin32Plugin11GetSlotNameEi",
           "_ZN7Corvane7FRemote4InitEv",
           "_ZN7Corvane7FRemote4OpenEv",
           "_ZN7Corvane7FRemote5CloseEv",
           "_ZN7Corvane7FRemote6UnInitEv",
           "_ZN7Corvane7FRemote7VibrateEi" I64 "i",
           "_ZN7Corvane7FRemote9HasDongleEv",
           "_ZN7Corvane9FMpPlugin4InitEv",
           "_ZN7Corvane9FMpPlugin9HasDongleEv",
       }) {
    EXPECT_TRUE(library.find<void()>(name)) << name;
  }
}

#undef PARAM
#undef I64

}  // namespace
}  // namespace test
