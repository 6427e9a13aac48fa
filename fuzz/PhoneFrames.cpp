// The frames that the controller app on a phone sends, read by the phone plug-in until the phone
// hangs up.

#include <chrono>
#include <cstdlib>
#include <string>

#include "Loopback.h"
#include "inputhub/InputManager.h"
#include "platform/Text.h"

namespace {

using Corvane::GInputManager;

/// The port on which the app listens.
constexpr std::uint16_t kPhonePort = 5959;
/// A plug-in that takes this long to notice a hang-up has hung.
constexpr auto kMostPollTime = std::chrono::seconds(10);

struct Bench {
  Bench() {
    GInputManager.InitInputManager();
    GInputManager.LoadPlugin(kDevicePhone);
    plugin = GInputManager.FindPluginByDeviceName(kDevicePhone);
    if (!plugin) std::abort();
    const std::wstring name = platform::fromUtf8(phone.address().host().toString());
    name.copy(identity.Name, name.size());
  }

  fuzz::Listener phone{kPhonePort};
  Corvane::IInputPlugin* plugin = nullptr;
  tagDEVICEIDENTITY identity{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed, like the manager that it loads into.
  static Bench& bench = *new Bench;
  if (bench.plugin->ConnectDevice(bench.identity, 0) != 1) std::abort();
  bench.phone.answer();
  bench.phone.sayAndHangUp({data, size});

  const auto start = std::chrono::steady_clock::now();
  while (!bench.plugin->IsDeviceLost(bench.identity)) {
    if (std::chrono::steady_clock::now() - start > kMostPollTime) std::abort();
    bench.plugin->TickPlugin();
    Corvane::TArray<DEVICEINPUT> samples;
    bench.plugin->GetDeviceInput(0, samples);
  }
  bench.phone.drop();
  return 0;
}
