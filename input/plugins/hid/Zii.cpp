#include "corvane/Log.h"
#include "inputhub/HidPlugins.h"
#include "platform/Environment.h"
#include "plugins/hid/DevicePath.h"
#include "plugins/hid/ZiiSlot.h"

namespace Corvane {
namespace {

/// Real pads need their own key in the setting.
constexpr const char* kPlaceholderKey = "placeholder-zii-report-key!";

std::optional<ZiiKey> ReadKeySetting() {
  const std::string text = platform::getEnvironment("ZII_REPORT_KEY").value_or(kPlaceholderKey);
  const auto isAscii = [](unsigned char c) { return c < 0x80; };
  ZiiKey key;
  if (text.size() != key.size() || !std::ranges::all_of(text, isAscii)) {
    appLog(L"ZII_REPORT_KEY must be 27 ASCII characters; no Zii pad will be opened");
    return std::nullopt;
  }
  std::ranges::copy(text, key.begin());
  return key;
}

ZiiSlot& AsZii(HidDeviceSlot& slot) {
  return static_cast<ZiiSlot&>(slot);
}

}  // namespace

FHidZiiEx2Plugin::FHidZiiEx2Plugin()
    : FHidPlugin(kZii, [key = ReadKeySetting()](int number) {
        return std::make_unique<ZiiSlot>(number, key);
      }) {
  OpenDevices();
}

int FHidZiiEx2Plugin::OpenDevices() {
  for (const auto& slot : slots_) AsZii(*slot).Open(/*playerFromPath=*/true);
  return 0;
}

int FHidZiiEx2Plugin::OnDeviceChangeMessage(unsigned int message, platform::MessageParam param) {
  if (message == platform::kDeviceArrival) {
    for (const auto& slot : slots_) AsZii(*slot).Open(/*playerFromPath=*/false);
  } else if (message == platform::kDeviceRemoveComplete) {
    const std::wstring_view path = TextOf(platform::DeviceBroadcast::interfaceName(param));
    for (const auto& slot : slots_) {
      if (EqualsNoCase(slot->Path(), path)) slot->CloseSlot();
    }
  }
  return 1;
}

void FHidZiiEx2Plugin::RumbleDevice(tagDEVICEIDENTITY& identity, int strength) {
  if (HidDeviceSlot* slot = FindSlot(TextOf(identity))) AsZii(*slot).Rumble(strength != 0);
}

void FHidZiiEx2Plugin::RumbleAsyncDevice(tagDEVICEIDENTITY& identity, unsigned long milliseconds) {
  const std::chrono::milliseconds duration(static_cast<std::uint32_t>(milliseconds));
  if (HidDeviceSlot* slot = FindSlot(TextOf(identity))) AsZii(*slot).RumbleFor(duration);
}

int FHidZiiEx2Plugin::PlayerFromDevicePath(const wchar_t* path) {
  return PlayerOfInterface(TextOf(path));
}

}  // namespace Corvane
