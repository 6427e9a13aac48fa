// The input reports of the USB controllers, as their readers take them. An input picks a family,
// and then holds reports, each a length byte and that many bytes, the report id first.

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "Bytes.h"
#include "inputhub/HidPlugins.h"
#include "standin/SimulatedDevice.h"

namespace {

using Corvane::IInputPlugin;

/// A reader that takes this long over a report has hung.
constexpr auto kMostReadTime = std::chrono::seconds(10);

struct Family {
  standin::DeviceModel model;
  std::unique_ptr<IInputPlugin> (*makePlugin)();
};

template <class Plugin>
std::unique_ptr<IInputPlugin> make() {
  return std::make_unique<Plugin>();
}

const Family kFamilies[] = {
    {{0xFFFF, 0x0006, 0, 49, 5}, make<Corvane::FHidCyWeeWin32Plugin>},
    {{0x2890, 0x7545, 0, 18, 8}, make<Corvane::FHidFlyDigiWin32Plugin>},
    {{0x7545, 0x2890, 0, 8, 0}, make<Corvane::FHidYaoJiaWin32Plugin>},
    {{0x0079, 0x0103, 0, 32, 32, 0, 0}, make<Corvane::FHidZiiEx2Plugin>},
};

/// A plugged-in device of each family, open in its plug-in, for the whole run.
struct Bench {
  Bench(const Family& family) : device(family.model), plugin(family.makePlugin()) {
    plugin->InitPlugin();
  }

  void deliver(const standin::Report& report) {
    device.send(report);
    const auto start = std::chrono::steady_clock::now();
    // A family that shares its devices opens this one in every slot.
    while (device.idleReaders() != device.openHandles()) {
      if (std::chrono::steady_clock::now() - start > kMostReadTime) std::abort();
      std::this_thread::yield();
    }
  }

  /// Asks for all that the reports left, as a game would.
  void collect() {
    Corvane::TArray<DEVICEINPUT> samples;
    plugin->GetDeviceInput(0, samples);
    std::array<DEVICEINPUT, 4> current{};
    plugin->GetAllCurrentInputs(current.data());
    std::array<std::uint8_t, 16> block{};
    int size = 0;
    plugin->GetDeviceData16(0, block.data(), &size);
    plugin->GetDeviceData6(0, block.data(), &size);
    device.takeWritten();
  }

  standin::SimulatedDevice device;
  std::unique_ptr<IInputPlugin> plugin;
};

Bench& benchOf(std::size_t index) {
  // Never destroyed, since a static destructor must not wait for the readers.
  static auto* const benches = new std::array<Bench*, std::size(kFamilies)>{};
  Bench*& bench = (*benches)[index];
  if (!bench) bench = new Bench(kFamilies[index]);
  return *bench;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  Bench& bench = benchOf(fuzz::takeByte(bytes) % std::size(kFamilies));
  while (!bytes.empty()) {
    const std::size_t length = std::min<std::size_t>(fuzz::takeByte(bytes), bytes.size());
    // A device never sends an empty report.
    if (length > 0) bench.deliver({bytes.begin(), bytes.begin() + length});
    bytes = bytes.subspan(length);
  }
  bench.collect();
  return 0;
}
