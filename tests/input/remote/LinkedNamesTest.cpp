#include <gtest/gtest.h>

#include "inputhub/RemoteManager.h"
#include "inputhub/RemotePlugins.h"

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

}  // namespace
}  // namespace test
