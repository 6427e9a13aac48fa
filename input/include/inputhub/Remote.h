#pragma once

#include <vector>

#include "corvane/Fundament.h"
#include "corvane/ThreadLock.h"
#include "inputhub/Api.h"
#include "inputhub/RemoteTypes.h"

namespace Corvane {

/// Where one device's samples pass from the thread that delivers them to the game thread.
struct FRemoteDevice {
  mutable FThreadLock lock;
  bool active = false;
  float idleSeconds = 0;
  TArray<SSensorData> accelerations, rates;
  /// What the last sample carried besides its acceleration.
  bool hasMotion = false, hasHardwareEuler = false;
  CEuler hardwareEuler;
  int power = kPowerUnknown;
};

/// A source of remote input of one type, with a fixed number of device slots. Any thread may push
/// samples; the rest is for the game thread. A slot that does not exist counts as inactive.
class INPUTHUB_API FRemote : public FFundament {
 public:
  FRemote(ERemoteType type, int deviceCount);
  virtual ~FRemote();

  virtual bool HasDongle();

  /// A slot without a sample for three seconds turns inactive.
  virtual void Tick(float seconds);

  // The manager calls `Init` and `Open` at its start, and `Close` and `UnInit` at its end.
  virtual void Init();
  virtual void UnInit();
  virtual void Open();
  virtual void Close();

  // The reserved ones hold places that hosts know in the table; nothing fills them.
  virtual void ReservedIntPair(int, int) {}
  virtual void ReservedFloatTriple(float, float, float) {}
  virtual void Vibrate(int /*device*/, std::int64_t /*durationMs*/, int /*strength*/);
  virtual void ReservedSecondIntPair(int, int) {}

  ERemoteType GetRemoteType() const { return type_; }
  int GetDeviceCount() const { return static_cast<int>(devices_.size()); }
  bool HasDevice(int device) const { return device >= 0 && device < GetDeviceCount(); }

  /// Queues the acceleration, and takes the other two if they have a time. The newest ten are kept.
  void PushSensorData(int device, const SSensorData& accel, const SSensorData& rate,
                      const SSensorData& euler);

  /// Takes the queued samples. An array for which there are none stays as it is.
  void FetchSensorData(int device, TArray<SSensorData>& accel, TArray<SSensorData>& rate);

  bool IsDeviceActive(int device) const;
  bool HasDeviceMotion(int device) const;
  bool HasHardwareEuler(int device) const;
  CEuler GetDeviceHardwareEuler(int device) const;
  int GetDevicePower(int device) const;
  void SetDevicePower(int device, int power);

 private:
  template <class T>
  T Get(int device, T FRemoteDevice::*field) const;

  const ERemoteType type_;
  std::vector<FRemoteDevice> devices_;
};

}  // namespace Corvane
