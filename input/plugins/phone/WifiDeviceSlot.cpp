#include "plugins/phone/WifiDeviceSlot.h"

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
enum FrameKind : std::uint8_t { kHello = 2, kPlayerNumber = 5 };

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
  reader_.Clear();
  missedPolls_ = 0;
}

void WifiDeviceSlot::Poll() {
  if (!IsConnected()) return;
  if (missedPolls_ >= kMostMissedPolls) return Close();

  std::uint8_t bytes[1024];
  int size = 0;
  while ((size = net::receive(socket_.get(), bytes, sizeof bytes)) > 0) {
    if (reader_.Read(std::span(bytes, size), Samples)) missedPolls_ = 0;
  }
  const bool hungUp = size == 0;
  missedPolls_ = hungUp ? kMostMissedPolls : missedPolls_ + 1;
}

}  // namespace Corvane
