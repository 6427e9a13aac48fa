#include "plugins/phone/PhoneFrameReader.h"

#include <cmath>

namespace Corvane {
namespace {

constexpr std::uint8_t kMarker = '+';
constexpr std::size_t kMarkerSize = 2;
constexpr std::size_t kHeaderSize = 4;

enum FrameKind : std::uint8_t { kSample = 6, kBlock = 160 };

constexpr std::size_t kSampleSize = 7;
constexpr ButtonBit kButtons[] = {{0, 0, 0x01}, {1, 0, 0x02}, {2, 0, 0x80}, {6, 0, 0x20},
                                  {7, 0, 0x40}, {8, 0, 0x08}, {9, 0, 0x10}, {10, 0, 0x04}};

/// Beyond 1 g a phone sends the square root.
float Acceleration(std::uint8_t raw) {
  const float value = AccelerationOfByte(raw);
  return ClampAcceleration(std::abs(value) > 1 ? value * std::abs(value) : value);
}

DEVICEINPUT DecodeSample(std::span<const std::uint8_t> body) {
  DEVICEINPUT sample = MakeSample(kDevicePhone);
  ReadButtons(kButtons, body, sample);
  sample.AccelX = Acceleration(body[4]);
  sample.AccelY = Acceleration(body[5]);
  sample.AccelZ = Acceleration(body[6]);
  return sample;
}

}  // namespace

bool PhoneFrameReader::Read(std::span<const std::uint8_t> bytes, SampleQueue& samples) {
  bool began = false;
  for (const std::uint8_t byte : bytes) {
    if (frame_.size() < kMarkerSize && byte != kMarker) {
      frame_.clear();
      continue;
    }
    frame_.push_back(byte);
    began = began || frame_.size() == kMarkerSize;
    if (frame_.size() < kHeaderSize) continue;

    const std::uint8_t kind = frame_[2];
    const std::size_t bodySize = std::size_t{frame_[3]} * (kind == kBlock ? 4 : 1);
    const auto body = std::span(frame_).subspan(kHeaderSize);
    if (body.size() < bodySize) continue;
    // A sample frame too short for its accelerations gives no sample, rather than stale bytes.
    if (kind == kSample && bodySize >= kSampleSize) samples.Add(DecodeSample(body));
    frame_.clear();
  }
  return began;
}

}  // namespace Corvane
