#include <algorithm>
#include <limits>

#include "corvane/Clock.h"
#include "corvane/Root.h"
#include "inputhub/RemoteManager.h"
#include "inputhub/RemotePlugins.h"
#include "mpwrapper/Mepsin.h"
#include "platform/Hid.h"
#include "platform/Library.h"

namespace Corvane {
namespace {

constexpr float kRetrySeconds = 2;
constexpr int kAnyPlayer = 0;

struct KeyMask {
  int generation, player, key, mask;
};

// clang-format off
constexpr KeyMask kKeyMasks[] = {
    {3, 1, 125, 2}, {3, 1, 137, 2}, {3, 1, 127, 1}, {3, 1, 129, 1},
    {3, 1, 130, 128}, {3, 1, 131, 32}, {3, 1, 132, 16}, {3, 1, 133, 64},

    {3, 2, 124, 2}, {3, 2, 138, 2}, {3, 2, 126, 1}, {3, 2, 128, 1},
    {3, 2, 102, 128}, {3, 2, 104, 32}, {3, 2, 103, 16}, {3, 2, 101, 64},

    {2, kAnyPlayer, 1, 64}, {2, kAnyPlayer, 2, 128}, {2, kAnyPlayer, 3, 16},
    {2, kAnyPlayer, 4, 32}, {2, kAnyPlayer, 5, 1}, {2, kAnyPlayer, 7, 2},
    {2, kAnyPlayer, 9, 256}, {2, kAnyPlayer, 19, 10019}, {2, kAnyPlayer, 20, 10020},
};
// clang-format on

/// The four characters behind a label such as "VID_".
std::wstring_view IdAfter(std::wstring_view label, std::wstring_view instanceId) {
  const std::size_t place = instanceId.find(label);
  return place == instanceId.npos ? L"" : instanceId.substr(place + label.size(), 4);
}

// The wrapper calls these on its own thread, with players from 1.

void OnMepsinMotion(float ax, float ay, float az, float gx, float gy, float gz, int player) {
  // The receiver works out no orientation of its own.
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  if (player < 1 || player > GetMpPlugin()->GetDeviceCount()) return;
  const std::int64_t now = appGetTimeTick();
  GFRemoteManager->OnSensorChangeFromJava(Ert_Win32_Mepsin, player - 1, ax, ay, az, now, gx, gy, gz,
                                          now, {}, kNone, kNone, kNone, 0);
}

void OnMepsinButton(int key, int pressed, int player) {
  GFRemoteManager->OnKeyEventFromJava(Ert_Win32_Mepsin, player == 2 ? 1 : 0, pressed != 1,
                                      FMpPlugin::MapMepsinKey(key, player));
}

void OnMepsinReply(int, int) {}

void OnMepsinStick(int x, int y, int player) {
  GFRemoteManager->OnMouseChangedFromJava(x, y, player);
}

constexpr MepsinCallbackTable kCallbacks = {OnMepsinMotion, OnMepsinButton, OnMepsinReply,
                                            OnMepsinStick};

}  // namespace

int FMpPlugin::DetectMepsinDongleVersion() {
  for (const std::wstring& id : platform::usbInstanceIds()) {
    const std::wstring_view vendor = IdAfter(L"VID_", id);
    const std::wstring_view product = IdAfter(L"PID_", id);
    if (vendor == L"0610" && product == L"1000") return 2;
    if (vendor == L"0613" && product == L"1033") return 3;
  }
  return 0;
}

int FMpPlugin::MapMepsinKey(int key, int player) {
  const int generation = GRoot.IsOpenTapDevice() ? 3 : 2;
  const KeyMask* found = std::ranges::find_if(kKeyMasks, [&](const KeyMask& row) {
    return row.generation == generation && row.key == key &&
           (row.player == player || row.player == kAnyPlayer);
  });
  return found != std::end(kKeyMasks) ? found->mask : 0;
}

bool FMpPlugin::LoadMepsinWrapper() {
  generation_ = 0;
  const int generation = DetectMepsinDongleVersion();
  if (generation == 0) return false;
  GRoot.setOpenTapDevice(generation == 3);

  const FString& folder = GRoot.GetFileManager()->GetExecRootDir();
  platform::Library wrapper(FString::Printf(L"%smpwrapper%d.dll", folder, generation).View());
  if (!wrapper) return false;
  // Its threads go on for a moment after it is closed.
  wrapper.keepLoaded();
  open_ = wrapper.find<OpenMepsinDev>("openMepsinDev");
  close_ = wrapper.find<CloseMepsinDev>("closeMepsinDev");
  generation_ = generation;
  return true;
}

void FMpPlugin::Open() {
  // Opening again would start the receiver over, and it would report every held key once more.
  // The callbacks hand everything to the remote manager, so there must be one.
  if (isOpen_ || !open_ || !GFRemoteManager) return;
  isOpened_ = isOpen_ = open_(&kCallbacks);
}

void FMpPlugin::Close() {
  if (close_) close_();
  isOpen_ = false;
}

void FMpPlugin::Tick(float seconds) {
  FRemote::Tick(seconds);
  secondsSinceTry_ += seconds;
  if (secondsSinceTry_ <= kRetrySeconds) return;
  secondsSinceTry_ = 0;
  if (generation_ == 0) LoadMepsinWrapper();
  if (generation_ > 0 && !isOpened_) Open();
}

bool FMpPlugin::HasDongle() {
  return DetectMepsinDongleVersion() != 0;
}

void FMpPlugin::Init() {
  LoadMepsinWrapper();
}

}  // namespace Corvane
