// Which device belongs to which player.

#include "inputhub/InputManager.h"
#include "plugins/manager/SlotRecords.h"

namespace Corvane {

int FInputManager::FindPlayer(const tagDEVICEIDENTITY& identity) {
  for (int player = 0; player < kDeviceSlots; ++player) {
    if (TextOf(Players[player].Identity) == TextOf(identity) && FindPluginByIndex(player)) {
      return player;
    }
  }
  return -1;
}

void FInputManager::ClearPlayer(int player, const wchar_t* identity) {
  Players[player].DeviceType = kDeviceNone;
  Players[player].Connected = 0;
  StoreText(Players[player].Identity.Name, identity);
}

int FInputManager::ConnectDevice(EDeviceName family, tagDEVICEIDENTITY& identity, int player) {
  IInputPlugin* plugin = FindPluginByDeviceName(family);
  if (!plugin || !IsSlotNumber(player) || !plugin->ConnectDevice(identity, player)) return 0;
  Players[player].DeviceType = family;
  Players[player].Connected = 1;
  StoreText(Players[player].Identity.Name, TextOf(identity));
  SaveGameConnect();
  return 1;
}

int FInputManager::ConnectDevice(EDeviceName family, const wchar_t* address) {
  IInputPlugin* phones = FindPluginByDeviceName(kDevicePhone);
  if (family != kDevicePhone || !address || !phones) return 0;
  tagDEVICEIDENTITY phone = MakeIdentity(TextOf(address));
  if (!Players[0].Connected) return ConnectDevice(kDevicePhone, phone, 0);
  if (Players[1].Connected) return 0;

  // The plug-in that was loaded first has the better claim to the first player.
  IInputPlugin* current = FindPluginByIndex(0);
  if (Plugins.Find(current) <= Plugins.Find(phones)) return ConnectDevice(kDevicePhone, phone, 1);

  tagDEVICEINPUTSEQ displaced = Players[0];
  current->DisConnectDevice(displaced.Identity);
  ClearPlayer(0);
  ClearPlayer(1);
  return ConnectDevice(kDevicePhone, phone, 0) &&
         ConnectDevice(displaced.DeviceType, displaced.Identity, 1);
}

void FInputManager::DisConnectDevice(tagDEVICEIDENTITY& identity) {
  const int player = FindPlayer(identity);
  if (player < 0) return;
  FindPluginByIndex(player)->DisConnectDevice(identity);
  ClearPlayer(player, kInvalidSlotName);
}

void FInputManager::ProcessAutoConnect() {
  for (int player = 0; player < DeviceConfig.GameConnect.Num(); ++player) {
    const DeviceGameConnect& remembered = DeviceConfig.GameConnect[player];
    IInputPlugin* plugin = FindPluginByDeviceName(remembered.DeviceType);
    if (!plugin) continue;
    // A phone is not live until it has been called.
    if (remembered.DeviceType != kDevicePhone && !SlotRecords(*plugin).IsLive(0)) continue;
    tagDEVICEIDENTITY identity = MakeIdentity(TextOf(remembered.Description));
    ConnectDevice(remembered.DeviceType, identity, player);
  }
  AutoConnectPending = 0;
}

void FInputManager::Process1PConnect() {
  const EDeviceName wanted = NeedDeviceType != kDeviceNone ? NeedDeviceType : MobileType;
  const bool hadDevice = Players[0].DeviceType != kDeviceNone;
  for (IInputPlugin* plugin : Plugins) {
    if (plugin->GetDeviceName() != wanted) continue;
    SlotRecords slots(*plugin);
    if (!slots.IsLive(0)) continue;

    if (slots.Holds(0, Players[1])) ClearPlayer(1);
    if (hadDevice && plugin == FindPluginByIndex(0)) return;
    if (hadDevice) ClearPlayer(0);
    const bool connected = ConnectDevice(wanted, slots.Identity(0), 0);
    if (connected) LastDeviceType = wanted;
    if (connected || hadDevice) return;
  }
  if (hadDevice) ClearPlayer(0);
}

void FInputManager::Process2PConnect() {
  if (Players[1].DeviceType == kDeviceNone) return FillSecondPlayer();

  IInputPlugin* candidate = nullptr;
  for (IInputPlugin* plugin : Plugins) {
    if (plugin->GetDeviceName() == kDeviceNolvia && HasDeviceForSecondPlayer(*plugin)) {
      candidate = plugin;
    }
  }
  if (!candidate) return ClearPlayer(1, kInvalidSlotName);

  IInputPlugin* current = FindPluginByIndex(1);
  if (candidate == current) return;
  if (current) current->DisConnectDevice(Players[1].Identity);
  ConnectSecondPlayer(*candidate, true);
}

void FInputManager::FillSecondPlayer() {
  bool connected = false;
  for (IInputPlugin* plugin : Plugins) {
    if (plugin->GetDeviceName() != kDeviceNolvia) continue;
    connected |= ConnectSecondPlayer(*plugin, plugin == FindPluginByIndex(0));
  }
  if (!connected) ClearPlayer(1, kInvalidSlotName);
}

bool FInputManager::ConnectSecondPlayer(IInputPlugin& plugin, bool skipFirstPlayersDevice) {
  SlotRecords slots(plugin);
  for (int slot = 0; slot < kDeviceSlots; ++slot) {
    if (!slots.IsLive(slot) || (skipFirstPlayersDevice && slots.Holds(slot, Players[0]))) continue;
    if (ConnectDevice(kDeviceNolvia, slots.Identity(slot), 1)) return true;
  }
  return false;
}

bool FInputManager::HasDeviceForSecondPlayer(IInputPlugin& plugin) {
  SlotRecords slots(plugin);
  for (int slot = 0; slot < kDeviceSlots; ++slot) {
    if (slots.IsLive(slot) && !slots.Holds(slot, Players[0])) return true;
  }
  return false;
}

int FInputManager::TickDeviceConnectedModel(int player, eMobileModel model) {
  if (!IsSlotNumber(player)) return 0;
  const bool connected = Players[player].Connected != 0;
  Players[player].MobileModel = connected ? model : eMobileModel{};
  return connected;
}

}  // namespace Corvane
