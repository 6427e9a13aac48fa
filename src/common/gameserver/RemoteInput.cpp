#include "zek/common/gameserver/RemoteInput.h"

#include <cmath>

namespace {

constexpr float kRange = 4;
constexpr float kStepsPerUnit = 32;

}  // namespace

void CCmdSensorEvent::initGSensorData(float x, float y, float z) {
  XByte = convertGSensor2Byte(x);
  YByte = convertGSensor2Byte(y);
  ZByte = convertGSensor2Byte(z);
}

unsigned char CCmdSensorEvent::convertGSensor2Byte(float value) const {
  if (!(std::abs(value) < kRange)) return 0;
  // Just below 4 the sum rounds up to step 256, which the byte takes as 0.
  return static_cast<unsigned char>(static_cast<int>((value + kRange) * kStepsPerUnit));
}

float CCmdSensorEvent::convertByte2GSensor(unsigned char byte) const {
  return static_cast<float>(byte) / kStepsPerUnit - kRange;
}
