#include "inputhub/Remote.h"

#include <algorithm>

namespace Corvane {
namespace {

constexpr int kQueueLength = 10;
constexpr float kIdleLimit = 3;

void Enqueue(TArray<SSensorData>& queue, const SSensorData& sample) {
  if (queue.Num() == kQueueLength) queue.Remove(0);
  queue.Add(sample);
}

void Take(TArray<SSensorData>& queue, TArray<SSensorData>& out) {
  if (queue.IsEmpty()) return;
  out = queue;
  queue.Empty();
}

}  // namespace

FRemote::FRemote(ERemoteType type, int deviceCount)
    : type_(type), devices_(std::max(deviceCount, 0)) {}

FRemote::~FRemote() = default;

void FRemote::Tick(float seconds) {
  for (FRemoteDevice& slot : devices_) {
    const FScopeLock guard(slot.lock);
    slot.idleSeconds = std::min(slot.idleSeconds + seconds, kIdleLimit);
    if (slot.idleSeconds == kIdleLimit) slot.active = slot.hasMotion = false;
  }
}

void FRemote::PushSensorData(int device, const SSensorData& accel, const SSensorData& rate,
                             const SSensorData& euler) {
  if (!HasDevice(device)) return;
  FRemoteDevice& slot = devices_[device];
  const FScopeLock guard(slot.lock);
  slot.active = true;
  slot.idleSeconds = 0;
  Enqueue(slot.accelerations, accel);
  slot.hasMotion = rate.time > 0;
  if (slot.hasMotion) Enqueue(slot.rates, rate);
  slot.hasHardwareEuler = euler.time > 0;
  if (slot.hasHardwareEuler) slot.hardwareEuler = {euler.x, euler.y, euler.z};
}

void FRemote::FetchSensorData(int device, TArray<SSensorData>& accel, TArray<SSensorData>& rate) {
  if (!HasDevice(device)) return;
  FRemoteDevice& slot = devices_[device];
  const FScopeLock guard(slot.lock);
  Take(slot.accelerations, accel);
  Take(slot.rates, rate);
}

template <class T>
T FRemote::Get(int device, T FRemoteDevice::*field) const {
  if (!HasDevice(device)) return {};
  const FScopeLock guard(devices_[device].lock);
  return devices_[device].*field;
}

bool FRemote::IsDeviceActive(int device) const {
  return Get(device, &FRemoteDevice::active);
}

bool FRemote::HasDeviceMotion(int device) const {
  return Get(device, &FRemoteDevice::hasMotion);
}

bool FRemote::HasHardwareEuler(int device) const {
  return Get(device, &FRemoteDevice::hasHardwareEuler);
}

CEuler FRemote::GetDeviceHardwareEuler(int device) const {
  return Get(device, &FRemoteDevice::hardwareEuler);
}

int FRemote::GetDevicePower(int device) const {
  return Get(device, &FRemoteDevice::power);
}

void FRemote::SetDevicePower(int device, int power) {
  if (!HasDevice(device)) return;
  const FScopeLock guard(devices_[device].lock);
  devices_[device].power = power;
}

bool FRemote::HasDongle() {
  return false;
}

void FRemote::Init() {}

void FRemote::UnInit() {}

void FRemote::Open() {}

void FRemote::Close() {}

void FRemote::Vibrate(int /*device*/, std::int64_t /*durationMs*/, int /*strength*/) {}

}  // namespace Corvane
