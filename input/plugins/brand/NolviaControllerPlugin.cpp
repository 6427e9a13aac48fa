#include "plugins/brand/NolviaControllerPlugin.h"

#include <utility>

#include "platform/Format.h"
#include "plugins/Records.h"

namespace Corvane {
namespace {

constexpr int kTickLimit = 50;
constexpr float kGravity = 9.8f;

constexpr int kNoButton = -1;
/// By key code, from 1 on.
constexpr int kButtonOfKey[] = {0, 1, 6, 7, 8, 9, 14, kNoButton, 10, 10, 4, 5};

}  // namespace

void FNolviaControllerPlugin::Controller::MarkHeard() {
  connected = true;
  silentTicks = 0;
}

void FNolviaControllerPlugin::Controller::Accelerate(float x, float y, float z) {
  current.AccelX = ClampAcceleration(x);
  current.AccelY = ClampAcceleration(y);
  current.AccelZ = ClampAcceleration(z);
}

void FNolviaControllerPlugin::Controller::EmptyQueue() {
  queue.Empty();
  queueAge = 0;
}

int FNolviaControllerPlugin::InitPlugin() {
  controllers_ = {};
  for (int slot = 0; slot < kDeviceSlots; ++slot) {
    controllers_[slot].name = platform::format(L"NolviaCtl Device - %d", slot + 1);
    controllers_[slot].current = MakeSample(kDeviceNolvia);
  }
  family_ = kDeviceNolvia;
  return 1;
}

unsigned char FNolviaControllerPlugin::GetDeviceStatus(tagDEVICEIDENTITY& identity) {
  const auto found = std::ranges::find(controllers_, TextOf(identity), &Controller::name);
  if (found == controllers_.end()) return kStatusAbsent;
  return found->connected ? kStatusConnected : kStatusNotReady;
}

int FNolviaControllerPlugin::IsDeviceLost(tagDEVICEIDENTITY& identity) {
  return GetDeviceStatus(identity) != kStatusConnected;
}

void FNolviaControllerPlugin::GetDeviceInput(int slot, TArray<DEVICEINPUT>& out) {
  if (!IsSlotNumber(slot)) return;
  Controller& controller = controllers_[slot];
  out = controller.queue;
  out.Add(controller.current);
  controller.EmptyQueue();
}

void FNolviaControllerPlugin::FillDeviceSeqs(tagDEVICEINPUTSEQ* four) {
  if (!four) return;
  for (const Controller& controller : controllers_) {
    DescribeSlot(*four++, controller.connected ? controller.name.c_str() : kInvalidSlotName,
                 controller.connected);
  }
}

int FNolviaControllerPlugin::ConnectDevice(tagDEVICEIDENTITY& identity, int slot) {
  return IsSlotNumber(slot) && controllers_[slot].name == TextOf(identity) &&
         controllers_[slot].connected;
}

void FNolviaControllerPlugin::TickPlugin() {
  for (Controller& controller : controllers_) {
    if (!controller.connected) continue;
    // The age counts from the oldest key change that nobody fetched, not from the connection:
    // a clock that never restarted would empty the queue on every tick once a controller had
    // been connected for 50 ticks, and from then on a key change would survive only until the
    // next tick.
    if (!controller.queue.IsEmpty() && ++controller.queueAge > kTickLimit) controller.EmptyQueue();
    if (++controller.silentTicks > kTickLimit) controller.connected = false;
  }
}

void FNolviaControllerPlugin::OnReadData(std::vector<NolviaCtlDevData> records) {
  for (const NolviaCtlDevData& record : records) {
    if (!IsSlotNumber(record.Slot)) continue;
    Controller& controller = controllers_[record.Slot];
    controller.MarkHeard();
    if (std::exchange(controller.pending, false)) controller.queue.Add(controller.current);

    if (record.IsMotion) {
      controller.Accelerate(record.Motion[1], -record.Motion[0], -record.Motion[2]);
      continue;
    }
    if (record.KeyCode < 1 || record.KeyCode > std::ssize(kButtonOfKey)) return;
    if (const int button = kButtonOfKey[record.KeyCode - 1]; button != kNoButton) {
      controller.current.Buttons[button] = static_cast<std::uint8_t>(record.KeyState);
    }
    controller.pending = true;
  }
}

void FNolviaControllerPlugin::OnReadData(float x, float y, float z) {
  controllers_[0].MarkHeard();
  controllers_[0].Accelerate(-x / kGravity, -y / kGravity, z / kGravity);
}

}  // namespace Corvane
