#pragma once

#include <memory>

#include "corvane/Math.h"
#include "inputhub/Remote.h"
#include "inputhub/RemoteAlgorithm.h"

namespace Corvane {

class FGestureTracker;
class FOrientationFilter;

/// One player's remote as games see it: the samples of the device that it is bound to, on a grid of
/// 20 ms, with their recent history and the orientation that follows from them. For the game
/// thread.
class INPUTHUB_API FVirtualRemote : public FFundament {
 public:
  /// The name is not kept.
  explicit FVirtualRemote(int player = 0, FString name = {});
  // Not copied: a copy's swing analyser would still read this remote, and nothing copies one.
  FVirtualRemote(const FVirtualRemote&) = delete;
  FVirtualRemote& operator=(const FVirtualRemote&) = delete;
  virtual ~FVirtualRemote();

  /// `ReadData`, and then the gesture and swing analyses.
  void TickRemote(float seconds);

  /// Takes one sample for each 20 ms that has passed, ten at most. Surplus samples are dropped, and
  /// missing ones repeat the last.
  void ReadData(float seconds);

  /// The plug-in is borrowed; null unbinds.
  void SetRemoteTypeDevId(FRemote* plugin, int device);

  /// Any thread may ask this.
  bool IsBoundTo(ERemoteType type, int device) const;

  /// Sets the orientation filter's step and gain. A step above one second freezes it.
  void SetIntervalFactor(std::int64_t intervalMicroseconds, float gain);

  ERemoteType GetRemoteType();
  int GetRemoteDevId();
  int GetRemotePlayerID();
  int getRemoteID();
  FRemote* GetRemotePlugin();
  FRemoteAlgorithm* GetRemoteAlgorithm();

  /// Whether the device delivers motion; on one channel, accelerations are enough.
  bool IsConnected();
  ERemoteStat GetRemoteStat();
  EGameRemotePower GetPower();
  bool IsSupportHardwareEuler();
  CEuler GetHardwareEuler();
  void Vibrate(std::int64_t durationMs, int strength);

  void GetCurData(SSensorData* accel, SSensorData* rate);
  void GetCurData(SSensorData& accel, SSensorData& rate);

  /// The orientation: the device's own if it reports one, and else the filter's.
  void GetCurEuler(SSensorData* out);

  /// Always the filter's orientation.
  void GetCurEuler(SSensorData& out);

  /// The orientation in the engine's units, facing the screen.
  FRotator GetCurrsMcaAngle();

  /// Makes the present direction straight ahead.
  void CorrectSMCA();

  /// Copies of the histories. With `removeGravity` and `euler`, the accelerations are in g and free
  /// of gravity.
  void GetDataCache(TArray<SSensorData>& accel, TArray<SSensorData>& rate);
  void GetDataCache(TArray<SSensorData>& euler);
  void GetDataCache(TArray<SSensorData>* accel, TArray<SSensorData>* rate,
                    TArray<SSensorData>* euler, int removeGravity);
  void ClearDataCache();

  /// How many milliseconds the histories reach back.
  std::int64_t GetCacheTime();
  void SetCacheTime(std::int64_t ms);

  // The steps of `ReadData`: run the filter, keep the last sample, and add to a history.
  void CalculateEuler(TArray<SSensorData>& accel, TArray<SSensorData>& rate);
  void SaveTomAccel(TArray<SSensorData>& batch);
  void SaveTomGyro(TArray<SSensorData>& batch);
  void SaveTomAccelArray(TArray<SSensorData>& batch);
  void SaveTomGyroArray(TArray<SSensorData>& batch);
  void SaveTomEulerArray(TArray<SSensorData>& batch);

  /// Turns `v` by the roll and then the pitch of `angles`, and also gives it.
  FVector3 GravityLocalToWorld(const SSensorData& angles, FVector3& v);

 private:
  int CountSteps(float seconds);
  void FetchSteps(int steps, TArray<SSensorData>& accel, TArray<SSensorData>& rate);
  void Remember(TArray<SSensorData>& history, const TArray<SSensorData>& batch, int limit) const;

  const int player_;

  /// Taken to change the binding, and by other threads to read it.
  mutable FThreadLock bindingLock_;
  int device_ = 0;
  FRemote* plugin_ = nullptr;

  SSensorData accel_, rate_, euler_;
  TArray<SSensorData> accelHistory_, rateHistory_, eulerHistory_;
  std::int64_t historySpan_ = 300;
  SSensorData lastReceivedAccel_, lastReceivedRate_;
  float unsteppedSeconds_ = 0;
  float yawOffset_ = 0;

  const std::unique_ptr<FOrientationFilter> filter_;
  const std::unique_ptr<FGestureTracker> tracker_;
  FRemoteAlgorithm algorithm_{this};
};

}  // namespace Corvane
