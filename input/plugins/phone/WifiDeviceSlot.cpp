#include "plugins/phone/WifiDeviceSlot.h"

#include <cmath>

#include "platform/Text.h"

namespace Corvane {
namespace {

namespace net = platform::net;

constexpr std::uint16_t kPhonePort = 5959;
constexpr int kConnectMilliseconds = 5000;
/// What hosts expect for a time-out, on every system.
constexpr int kTimedOut = 110;
constexpr int kMostMissedPolls = 300;

constexpr std::uint8_t kMarker = '+';
constexpr std::size_t kMarkerSize = 2;
constexpr std::size_t kHeaderSize = 4;

enum FrameKind : std::uint8_t { kHello = 2, kPlayerNumber = 5, kSample = 6, kBlock = 160 };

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

/// Gives 0, or the socket error.
int Call(net::Handle socket, const std::wstring& address) {
  const auto host = net::Ipv4Address::parse(platform::toUtf8(address).c_str());
  if (!host) return net::kInvalidArgument;
  if (net::setBlocking(socket, false) != 0) return net::lastError();
  if (net::connect(socket, {*host, kPhonePort}) == 0) return 0;
  if (const int error = net::lastError(); error != net::kWouldBlock) return error;

  const int ready = net::waitWriteable(socket, kConnectMilliseconds);
  if (ready == 0) return kTimedOut;
  int error = 0;
  if (ready < 0 || net::getOption(socket, net::Option::kPendingError, error) != 0) {
    return net::lastError();
  }
  return error;
}

/// A new connection has room for these few bytes, and a broken one shows at the next poll.
void Announce(net::Handle socket, int player) {
  const std::uint8_t frames[] = {
      kMarker, kMarker, kHello,        0,  //
      kMarker, kMarker, kPlayerNumber, 1, static_cast<std::uint8_t>(player)};
  net::send(socket, frames, sizeof frames);
}

}  // namespace

bool WifiDeviceSlot::Connect(const std::wstring& address, int player) {
  Close();
  net::UniqueSocket socket(net::openTcp());
  LastError = socket ? Call(socket.get(), address) : net::lastError();
  if (LastError != 0) return false;

  Announce(socket.get(), player);
  socket_ = std::move(socket);
  Identity = address;
  return true;
}

void WifiDeviceSlot::Close() {
  socket_.reset();
  Identity = kInvalidSlotName;
  frame_.clear();
  missedPolls_ = 0;
}

void WifiDeviceSlot::Poll() {
  if (!IsConnected()) return;
  if (missedPolls_ >= kMostMissedPolls) return Close();

  std::uint8_t bytes[1024];
  int size = 0;
  while ((size = net::receive(socket_.get(), bytes, sizeof bytes)) > 0) {
    for (const std::uint8_t byte : std::span(bytes, size)) Take(byte);
  }
  const bool hungUp = size == 0;
  missedPolls_ = hungUp ? kMostMissedPolls : missedPolls_ + 1;
}

void WifiDeviceSlot::Take(std::uint8_t byte) {
  if (frame_.size() < kMarkerSize && byte != kMarker) return frame_.clear();
  frame_.push_back(byte);
  if (frame_.size() == kMarkerSize) missedPolls_ = 0;
  if (frame_.size() < kHeaderSize) return;

  const std::uint8_t kind = frame_[2];
  const std::size_t bodySize = std::size_t{frame_[3]} * (kind == kBlock ? 4 : 1);
  const auto body = std::span(frame_).subspan(kHeaderSize);
  if (body.size() < bodySize) return;
  if (kind == kSample && bodySize >= kSampleSize) Samples.Add(DecodeSample(body));
  frame_.clear();
}

}  // namespace Corvane
