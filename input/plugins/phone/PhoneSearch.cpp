// Finding phones: the broadcast, and the input manager's search that uses it.

#include <string_view>

#include "inputhub/InputManager.h"
#include "inputhub/InputText.h"
#include "inputhub/UdpBroadcast.h"
#include "platform/Text.h"
#include "plugins/Records.h"

namespace Corvane {
namespace {

namespace net = platform::net;

constexpr std::string_view kRequest = "RequestConnect";
constexpr net::SocketAddress kEveryPhone(net::kBroadcastAddress, 9999);
constexpr float kSecondsBeforeRequest = 1;

bool IsNewPhone(const DeviceWifiInfo& phone, const TArray<DeviceWifiInfo>& known) {
  const std::wstring_view reply = TextOf(phone.Reply);
  const auto hasSameAddress = [&](const DeviceWifiInfo& other) {
    return TextOf(other.Address) == TextOf(phone.Address);
  };
  return !reply.empty() && !std::ranges::equal(reply, kRequest) &&
         std::ranges::none_of(known, hasSameAddress);
}

void ReleaseAndDelete(FUdpBroadcast* broadcast) {
  broadcast->Release();
  delete broadcast;
}

}  // namespace

int FUdpBroadcast::Init() {
  // A second call would otherwise leave the socket of the first one open for good.
  Release();
  net::UniqueSocket socket(net::openUdp());
  if (!socket || net::setBlocking(socket.get(), false) != 0 ||
      net::setOption(socket.get(), net::Option::kBroadcast, 1) != 0 ||
      net::bind(socket.get(), {}) != 0) {
    return 0;
  }
  socket_ = socket.release();
  return 1;
}

int FUdpBroadcast::Send() {
  return net::sendTo(socket_, kRequest.data(), kRequest.size(), kEveryPhone) >= 0;
}

int FUdpBroadcast::Recv(wchar_t* text, wchar_t* address) {
  if (!text || !address) return 0;
  char reply[kDeviceTextCapacity] = {};
  net::SocketAddress sender;
  const int size = net::receiveFrom(socket_, reply, sizeof reply - 1, &sender);
  const bool wasCut = size < 0 && net::lastError() == net::kMessageTooLong;
  if (size <= 0 && !wasCut) return 0;

  appInputAnsiToUnicode(text, reply, kDeviceTextCapacity * sizeof(wchar_t));
  StoreText(address, platform::fromUtf8(sender.host().toString()));
  return 1;
}

void FUdpBroadcast::Release() {
  if (socket_ != net::kInvalidHandle) net::close(socket_);
  socket_ = net::kInvalidHandle;
}

void FInputManager::SearchWifiDevice(float seconds, void (*callback)(void*), void* context) {
  if (Search.step != PhoneSearch::Step::Idle) return;
  Search.step = PhoneSearch::Step::Open;
  Search.limit = seconds;
  Search.callback = callback;
  Search.context = context;
  WifiInfoList = {};
}

void FInputManager::ProcessSearchWifi(float seconds) {
  using enum PhoneSearch::Step;
  switch (Search.step) {
    case Idle:
      break;
    case Open:
      Search.broadcast.reset(new FUdpBroadcast, ReleaseAndDelete);
      Search.step = Search.broadcast->Init() ? Broadcast : Finish;
      break;
    case Broadcast:
      BroadcastForPhones(seconds);
      break;
    case Finish:
      Search = {};
      break;
  }
}

void FInputManager::BroadcastForPhones(float seconds) {
  Search.sendTimer += seconds;
  Search.elapsed += seconds;
  if (Search.sendTimer < kSecondsBeforeRequest) return;

  // Only a reply restarts the timer, so until one comes a request goes out on every tick.
  Search.broadcast->Send();
  DeviceWifiInfo phone{};
  if (Search.broadcast->Recv(phone.Reply, phone.Address)) {
    if (IsNewPhone(phone, WifiInfoList)) WifiInfoList.Add(phone);
    Search.sendTimer = 0;
  }

  if (Search.elapsed < Search.limit) return;
  Search.step = PhoneSearch::Step::Finish;
  if (Search.callback) Search.callback(Search.context);
}

}  // namespace Corvane
