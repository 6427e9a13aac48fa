#include "inputhub/VirtualRemote.h"

#include "corvane/Log.h"
#include "corvane/Root.h"
#include "inputhub/InputManager.h"
#include "remote/GestureTracker.h"
#include "remote/OrientationFilter.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

constexpr float kStepSeconds = 0.02f;
constexpr int kStepMs = 20;
constexpr int kMostSteps = 10;
constexpr int kHistoryLimit = 1000;
constexpr int kNoLimit = std::numeric_limits<int>::max();

/// Adds a repeat of the last sample that was received, one step after the batch's end.
void Pad(TArray<SSensorData>& batch, SSensorData lastReceived) {
  lastReceived.time = (batch.IsEmpty() ? lastReceived : batch.Last()).time + kStepMs;
  batch.Add(lastReceived);
}

void RemoveGravity(SSensorData& accel, const SSensorData& euler) {
  // Pointing straight up or down, a remote has no roll to speak of.
  constexpr float kSteepPitch = 1.45f;
  const float pitch = euler.y;
  const float roll = std::abs(pitch) >= kSteepPitch ? 0 : -euler.z;
  const FVector3 gravity(std::sin(roll) * std::cos(pitch), std::sin(pitch),
                         std::cos(roll) * std::cos(pitch));
  accel = SampleOf(VectorOf(accel) / kGravity - gravity, accel.time);
}

}  // namespace

FVirtualRemote::FVirtualRemote(int player, FString)
    : player_(player),
      filter_(std::make_unique<FOrientationFilter>()),
      tracker_(std::make_unique<FGestureTracker>(this)) {}

FVirtualRemote::~FVirtualRemote() = default;

void FVirtualRemote::TickRemote(float seconds) {
  ReadData(seconds);
  tracker_->Tick(seconds);
  algorithm_.OnTick(seconds);
}

void FVirtualRemote::ReadData(float seconds) {
  const int steps = plugin_ ? CountSteps(seconds) : 0;
  if (steps == 0 || !IsConnected()) return;

  TArray<SSensorData> accel, rate;
  FetchSteps(steps, accel, rate);
  if (IInputPlugin* brand =
          player_ == 0 ? GInputManager.FindPluginByDeviceName(kDeviceNolvia) : nullptr) {
    brand->OnReadData(accel[0].x, accel[0].y, accel[0].z);
  }
  SaveTomAccel(accel);
  SaveTomAccelArray(accel);
  SaveTomGyro(rate);
  SaveTomGyroArray(rate);
  if (!rate.IsEmpty() && rate[0].time > 0) CalculateEuler(accel, rate);
}

int FVirtualRemote::CountSteps(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  unsteppedSeconds_ += seconds;
  int steps = 0;
  for (; steps < kMostSteps && unsteppedSeconds_ >= kStepSeconds; ++steps)
    unsteppedSeconds_ -= kStepSeconds;
  // The steps beyond the most are dropped, not carried over.
  unsteppedSeconds_ = std::fmod(unsteppedSeconds_, kStepSeconds);
  return steps;
}

/// Gives exactly one acceleration a step.
void FVirtualRemote::FetchSteps(int steps, TArray<SSensorData>& accel, TArray<SSensorData>& rate) {
  plugin_->FetchSensorData(device_, accel, rate);
  if (!accel.IsEmpty()) lastReceivedAccel_ = accel.Last();
  if (!rate.IsEmpty()) lastReceivedRate_ = rate.Last();

  const int surplus = accel.Num() - steps;
  accel.Remove(0, surplus);
  rate.Remove(0, surplus);
  while (accel.Num() < steps) {
    Pad(accel, lastReceivedAccel_);
    Pad(rate, lastReceivedRate_);
  }
}

void FVirtualRemote::SaveTomAccel(TArray<SSensorData>& batch) {
  if (!batch.IsEmpty()) accel_ = Validated(batch.Last());
}

void FVirtualRemote::SaveTomGyro(TArray<SSensorData>& batch) {
  if (!batch.IsEmpty() && batch.Last().time > 0) rate_ = Validated(batch.Last());
}

void FVirtualRemote::SaveTomAccelArray(TArray<SSensorData>& batch) {
  Remember(accelHistory_, batch, kHistoryLimit);
}

void FVirtualRemote::SaveTomGyroArray(TArray<SSensorData>& batch) {
  Remember(rateHistory_, batch, kNoLimit);
}

void FVirtualRemote::SaveTomEulerArray(TArray<SSensorData>& batch) {
  Remember(eulerHistory_, batch, kHistoryLimit);
}

void FVirtualRemote::Remember(TArray<SSensorData>& history, const TArray<SSensorData>& batch,
                              int limit) const {
  for (const SSensorData& sample : batch) {
    if (Validated(sample).time <= 0) continue;
    history.Add(sample);
    if (history.Num() > limit) history.Remove(0);
    while (!history.IsEmpty() && sample.time - history[0].time > historySpan_) history.Remove(0);
  }
}

void FVirtualRemote::CalculateEuler(TArray<SSensorData>& accel, TArray<SSensorData>& rate) {
  if (accel.IsEmpty() || accel.Num() != rate.Num()) return;
  TArray<SSensorData> angles;
  for (int i = 0; i < accel.Num(); ++i) {
    if (!filter_->Update(accel[i], rate[i])) {
      filter_->Reset();
      appLog(L"[QZB] McaUpdate Failed! McaInit");
    }
    angles.Add(filter_->GetAngles(accel[i].time));
  }
  euler_ = angles.Last();
  SaveTomEulerArray(angles);
}

void FVirtualRemote::SetRemoteTypeDevId(FRemote* plugin, int device) {
  const FScopeLock guard(bindingLock_);
  plugin_ = plugin;
  device_ = device;
}

bool FVirtualRemote::IsBoundTo(ERemoteType type, int device) const {
  const FScopeLock guard(bindingLock_);
  return plugin_ && plugin_->GetRemoteType() == type && device_ == device;
}

void FVirtualRemote::SetIntervalFactor(std::int64_t intervalMicroseconds, float gain) {
  filter_->Tune(intervalMicroseconds, gain);
}

bool FVirtualRemote::IsConnected() {
  if (!plugin_ || !plugin_->IsDeviceActive(device_)) return false;
  return plugin_->HasDeviceMotion(device_) ||
         GRoot.GetNolviaChannel().CompareNoCase(L"varnholt-tencent") == 0;
}

ERemoteStat FVirtualRemote::GetRemoteStat() {
  return plugin_ && plugin_->HasDeviceMotion(device_) ? kRemoteWithMotion : kRemoteWithoutMotion;
}

EGameRemotePower FVirtualRemote::GetPower() {
  return static_cast<EGameRemotePower>(plugin_ ? plugin_->GetDevicePower(device_) : 0);
}

bool FVirtualRemote::IsSupportHardwareEuler() {
  return plugin_ && plugin_->HasHardwareEuler(device_);
}

CEuler FVirtualRemote::GetHardwareEuler() {
  return plugin_ ? plugin_->GetDeviceHardwareEuler(device_) : CEuler();
}

void FVirtualRemote::Vibrate(std::int64_t durationMs, int strength) {
  if (plugin_) plugin_->Vibrate(device_, durationMs, strength);
}

void FVirtualRemote::GetCurData(SSensorData* accel, SSensorData* rate) {
  if (accel) *accel = accel_;
  if (rate) *rate = rate_;
}

void FVirtualRemote::GetCurEuler(SSensorData* out) {
  if (!out) return;
  *out = euler_;
  if (!IsSupportHardwareEuler()) return;

  const CEuler device = GetHardwareEuler();
  const float yaw = device.yaw - yawOffset_;
  *out = {yaw < -kPi  ? yaw + 2 * kPi
          : yaw > kPi ? yaw - 2 * kPi
                      : yaw,
          device.pitch, device.roll, 0};
}

FRotator FVirtualRemote::GetCurrsMcaAngle() {
  SSensorData euler;
  GetCurEuler(&euler);
  return {ToRotatorUnits(ToDegrees(euler.y)), ToRotatorUnits(ToDegrees(euler.x) - 180),
          ToRotatorUnits(ToDegrees(euler.z))};
}

void FVirtualRemote::CorrectSMCA() {
  appLog(L"[QZB] CorrectSMCA");
  if (IsSupportHardwareEuler()) {
    yawOffset_ = GetHardwareEuler().yaw;
  } else {
    filter_->Reset();
  }
}

void FVirtualRemote::GetDataCache(TArray<SSensorData>& accel, TArray<SSensorData>& rate) {
  GetDataCache(&accel, &rate, nullptr, 0);
}

void FVirtualRemote::GetDataCache(TArray<SSensorData>* accel, TArray<SSensorData>* rate,
                                  TArray<SSensorData>* euler, int removeGravity) {
  if (accel) *accel = accelHistory_;
  if (rate) *rate = rateHistory_;
  if (euler) *euler = eulerHistory_;
  if (!removeGravity || !accel || !euler) return;
  for (int i = 0; i < std::min(accel->Num(), euler->Num()); ++i)
    RemoveGravity((*accel)[i], (*euler)[i]);
}

void FVirtualRemote::ClearDataCache() {
  accelHistory_.Empty();
  rateHistory_.Empty();
  eulerHistory_.Empty();
}

FVector3 FVirtualRemote::GravityLocalToWorld(const SSensorData& angles, FVector3& v) {
  const float sinRoll = std::sin(angles.z), cosRoll = std::cos(angles.z);
  const float sinPitch = std::sin(angles.y), cosPitch = std::cos(angles.y);
  const FMatrix roll({cosRoll, 0, -sinRoll}, {0, 1, 0}, {sinRoll, 0, cosRoll});
  const FMatrix pitch({1, 0, 0}, {0, cosPitch, sinPitch}, {0, -sinPitch, cosPitch});
  return v = pitch.TransformVector3(roll.TransformVector3(v));
}

ERemoteType FVirtualRemote::GetRemoteType() {
  return plugin_ ? plugin_->GetRemoteType() : Ert_None;
}

int FVirtualRemote::GetRemoteDevId() {
  return device_;
}

int FVirtualRemote::GetRemotePlayerID() {
  return player_;
}

int FVirtualRemote::getRemoteID() {
  return player_;
}

FRemote* FVirtualRemote::GetRemotePlugin() {
  return plugin_;
}

FRemoteAlgorithm* FVirtualRemote::GetRemoteAlgorithm() {
  return &algorithm_;
}

void FVirtualRemote::GetCurData(SSensorData& accel, SSensorData& rate) {
  GetCurData(&accel, &rate);
}

void FVirtualRemote::GetCurEuler(SSensorData& out) {
  out = euler_;
}

void FVirtualRemote::GetDataCache(TArray<SSensorData>& euler) {
  euler = eulerHistory_;
}

std::int64_t FVirtualRemote::GetCacheTime() {
  return historySpan_;
}

void FVirtualRemote::SetCacheTime(std::int64_t ms) {
  historySpan_ = ms;
}

}  // namespace Corvane
