#include "inputhub/InputManager.h"

#include "corvane/Root.h"
#include "inputhub/HidPlugins.h"
#include "inputhub/RemoteManager.h"
#include "plugins/brand/NolviaControllerPlugin.h"
#include "plugins/manager/SlotRecords.h"
#include "plugins/phone/CellphonePluginWifi.h"

namespace Corvane {
namespace {

IInputPlugin* MakePlugin(EDeviceName family) {
  switch (family) {
    case kDeviceZii:
      return new FHidZiiEx2Plugin;
    case kDevicePhone:
      return new FCellphonePluginWifi;
    case kDeviceFlyDigi:
      return new FHidFlyDigiWin32Plugin;
    case kDeviceCyWee:
      return new FHidCyWeeWin32Plugin;
    case kDeviceYaoJia:
      return new FHidYaoJiaWin32Plugin;
    case kDeviceNolvia:
      return new FNolviaControllerPlugin;
    default:
      return nullptr;
  }
}

}  // namespace

FInputManager GInputManager;

void FInputManager::InitInputManager() {
  // A second initialisation replaces the remote manager, which would otherwise be lost with its
  // plug-ins still running.
  ExitInputManager();
  GFRemoteManager = new FRemoteManager;
  GFRemoteManager->InitRemoteManager();

  ClearPlayer(0);
  ClearPlayer(1);
  DeviceConfigPath.Empty();
  Search = {};
  AutoConnectPending = Ignore2PFlag = UsbHotSwap = ConnectFromService = ClientType = 0;
  NeedDeviceType = LastDeviceType = SpecialNeedDeviceType = kDeviceNone;
  JoystickType = kDeviceZii;
  MobileType = kDeviceNolvia;
  SensorstickType = kDeviceSensorStick;
  std::ranges::fill(MobileModels, eMobileModel{});
}

void FInputManager::ExitInputManager() {
  // The receiver's thread uses the pointer until the destructor has stopped it.
  delete GFRemoteManager;
  GFRemoteManager = nullptr;
}

int FInputManager::LoadPlugins() {
  DeviceConfigPath = GRoot.GetFileManager()->GetUserDataRootDir() + L"Lobby\\DeviceConfig.xml";
  AutoConnectPending = 1;
  ReadDeviceConfig();
  for (const DevicePlugins& entry : DeviceConfig.Plugins) LoadPlugin(entry.ID);
  return 0;
}

int FInputManager::LoadPlugin(EDeviceName family) {
  IInputPlugin* plugin = CheckMutex(family) ? nullptr : MakePlugin(family);
  if (plugin) Plugins.Add(plugin);
  return plugin != nullptr;
}

void FInputManager::UnLoadPlugins() {
  for (int i = Plugins.Num() - 1; i >= 0; --i) {
    Plugins[i]->ReleasePlugin();
    delete Plugins[i];
  }
  Plugins = {};
  ClearPlayer(0);
  ClearPlayer(1);
}

int FInputManager::GetMutexType(EDeviceName family) {
  const auto entry = std::ranges::find(DeviceConfig.Plugins, family, &DevicePlugins::ID);
  return entry == DeviceConfig.Plugins.end() ? -1 : entry->MutexType;
}

int FInputManager::CheckMutex(EDeviceName family) {
  const int type = GetMutexType(family);
  return type != -1 && std::ranges::any_of(Plugins, [&](IInputPlugin* plugin) {
           return GetMutexType(plugin->GetDeviceName()) == type;
         });
}

void FInputManager::TickInputManager(float seconds) {
  ProcessSearchWifi(seconds);
  if (AutoConnectPending && !ConnectFromService) ProcessAutoConnect();
  Process1PConnect();
  Process2PConnect();
  TickPlugins();
  if (GFRemoteManager) GFRemoteManager->TickAllRemote(seconds);
}

void FInputManager::TickPlugins() {
  for (IInputPlugin* plugin : Plugins) plugin->TickPlugin();
}

int FInputManager::DeviceChangeMessage(unsigned int message, platform::MessageParam param) {
  for (IInputPlugin* plugin : Plugins) plugin->OnDeviceChangeMessage(message, param);
  return 1;
}

void FInputManager::GetDeviceInput(int player, TArray<DEVICEINPUT>& out, unsigned char& status) {
  tagDEVICEINPUTSEQ& record = GetDeviceSeqs(player);
  for (IInputPlugin* plugin : Plugins) {
    if (plugin->GetDeviceName() != record.DeviceType) continue;
    SlotRecords slots(*plugin);
    if (slots.Holds(0, record)) {
      plugin->GetDeviceInput(0, out);
    } else if (slots.Holds(1, record)) {
      plugin->GetDeviceInput(1, out);
    }
  }
  status = GetDeviceStatus(record.Identity);
}

void FInputManager::RumbleDevice(int player, int strength) {
  if (IInputPlugin* plugin = FindPluginByIndex(player)) {
    plugin->RumbleDevice(Players[player].Identity, strength);
  }
}

void FInputManager::RumbleAsyncDevice(int player, unsigned long milliseconds) {
  if (IInputPlugin* plugin = FindPluginByIndex(player)) {
    plugin->RumbleAsyncDevice(Players[player].Identity, milliseconds);
  }
}

void FInputManager::SetPluginMode(int first, int second, int third) {
  for (int i = Plugins.Num() - 1; i >= 0; --i) Plugins[i]->SetPluginMode(first, second, third);
}

IInputPlugin* FInputManager::FindPluginByDeviceName(EDeviceName family) {
  const auto found = std::ranges::find(Plugins, family, &IInputPlugin::GetDeviceName);
  return found == Plugins.end() ? nullptr : *found;
}

IInputPlugin* FInputManager::FindPluginByIndex(int player) {
  return IsSlotNumber(player) ? FindPluginByDeviceName(Players[player].DeviceType) : nullptr;
}

EDeviceName FInputManager::GetPluginType(int player) {
  IInputPlugin* plugin = FindPluginByIndex(player);
  return plugin ? plugin->GetDeviceName() : kDeviceNone;
}

int FInputManager::IsDeviceConnected(int player) {
  return IsSlotNumber(player) ? Players[player].Connected : 0;
}

tagDEVICEINPUTSEQ& FInputManager::GetDeviceSeqs(int player) {
  return Players[IsSlotNumber(player) ? player : 0];
}

unsigned char FInputManager::GetDeviceStatus(tagDEVICEIDENTITY& identity) {
  const int player = FindPlayer(identity);
  if (player < 0) return kStatusAbsent;
  return FindPluginByIndex(player)->GetDeviceStatus(identity);
}

TArray<EDeviceName> FInputManager::GetConnectedPlugins() {
  TArray<EDeviceName> families;
  for (IInputPlugin* plugin : Plugins) {
    if (SlotRecords(*plugin).IsLive(0)) families.Add(plugin->GetDeviceName());
  }
  return families;
}

void FInputManager::GetGuid(_GUID& guid) {
  guid = platform::kHidInterfaceClass;
}

eMobileModel FInputManager::GetMobileModel(int player) {
  return IsSlotNumber(player) ? MobileModels[player] : eMobileModel{};
}

void FInputManager::SetMobileModel(int player, eMobileModel model) {
  if (IsSlotNumber(player)) MobileModels[player] = model;
}

DeviceConfigXML* FInputManager::GetDeviceConfigXML() {
  return &DeviceConfig;
}

const TArray<DeviceWifiInfo>& FInputManager::GetWifiInfoList() {
  return WifiInfoList;
}

EDeviceName FInputManager::GetKinectType() {
  return kDeviceKinect;
}

EDeviceName FInputManager::GetNolviaMobileType() {
  return kDeviceNolvia;
}

EDeviceName FInputManager::GetNeedDeviceType() {
  return NeedDeviceType;
}

void FInputManager::SetNeedDeviceType(EDeviceName family) {
  NeedDeviceType = family;
}

EDeviceName FInputManager::GetLastDeviceType() {
  return LastDeviceType;
}

void FInputManager::SetLastDeviceType(EDeviceName family) {
  LastDeviceType = family;
}

EDeviceName FInputManager::GetSpecialNeedDeviceType() {
  return SpecialNeedDeviceType;
}

void FInputManager::SetSpecialNeedDeviceType(EDeviceName family) {
  SpecialNeedDeviceType = family;
}

EDeviceName FInputManager::GetJoystickType() {
  return JoystickType;
}

void FInputManager::SetJoystickType(int family) {
  JoystickType = static_cast<EDeviceName>(family);
}

EDeviceName FInputManager::GetMobileType() {
  return MobileType;
}

void FInputManager::SetMobileType(int family) {
  MobileType = static_cast<EDeviceName>(family);
}

EDeviceName FInputManager::GetSensorstickType() {
  return SensorstickType;
}

void FInputManager::SetSensorstickType(int family) {
  SensorstickType = static_cast<EDeviceName>(family);
}

int FInputManager::GetClientType() {
  return ClientType;
}

void FInputManager::SetIsClientType(int type) {
  ClientType = type;
}

int FInputManager::IsIgnore2P() {
  return Ignore2PFlag;
}

void FInputManager::Ignore2P(int ignore) {
  Ignore2PFlag = ignore;
}

void FInputManager::SetConnectFromService(int fromService) {
  ConnectFromService = fromService;
}

int FInputManager::IsUsbHotSwap() {
  return UsbHotSwap;
}

}  // namespace Corvane
