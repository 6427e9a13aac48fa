#include "inputhub/RemoteManager.h"

#include <algorithm>

#include "corvane/Log.h"

namespace Corvane {
namespace {

constexpr float kStatusLogSeconds = 10;

int StateOf(const FRemote& plugin, int device) {
  if (!plugin.IsDeviceActive(device)) return SRemoteState::kInactive;
  return plugin.HasDeviceMotion(device) ? SRemoteState::kWithMotion : SRemoteState::kWithoutMotion;
}

}  // namespace

FRemoteManager* GFRemoteManager = nullptr;

FRemoteManager::FRemoteManager() {
  for (int player = 0; player < kPlayerCount; ++player) {
    players_[player] = std::make_unique<FVirtualRemote>(
        player, FString::Printf(L"FVirtualRemote %dp", player + 1));
  }
  InitChannelInputConfigXml();
  InitRemoteList();
  InitHistoryInputConfigXml();
  InitVirtualRemote();
}

FRemoteManager::~FRemoteManager() {
  appLog(L"[QZB] ~FRemoteManager");
  // Before any member goes, since a plug-in's thread may be calling in.
  ClosePlugins();
}

void FRemoteManager::InitRemoteManager() {
  InitBluetoothManager();
  InitMepsinManager();
  InitMepsinBleManager();
  for (const auto& plugin : plugins_) {
    plugin->Init();
    plugin->Open();
  }
}

void FRemoteManager::ClosePlugins() {
  for (const auto& plugin : plugins_) {
    plugin->Close();
    plugin->UnInit();
  }
}

void FRemoteManager::InitVirtualRemote() {
  for (const ChannelInputConfig& entry : historyConfig_) {
    SetVirtualRemoteTypeDevId(entry.playerId, entry.type, entry.deviceId);
  }
}

void FRemoteManager::SetVirtualRemoteTypeDevId(int player, ERemoteType type, int device) {
  appLog(L"[QZB] SetVirtualRemoteTypeDevId  player[%d] type[%d] devId[%d]", player, type, device);
  FVirtualRemote* target = GetRemote(player);
  if (!target) return;
  for (const auto& other : players_) {
    if (other->IsBoundTo(type, device)) other->SetRemoteTypeDevId(nullptr, -1);
  }
  FRemote* plugin = FindRemoteByType(type);
  // A device that the plug-in does not have could never deliver, so the player stays unbound.
  target->SetRemoteTypeDevId(plugin && plugin->HasDevice(device) ? plugin : nullptr, device);

  std::int64_t interval = 0;
  float factor = 0;
  GetConfigIntervalFactor(type, interval, factor);
  target->SetIntervalFactor(interval, factor);
}

void FRemoteManager::TickAllRemote(float seconds) {
  ++tick_;
  TickChannelRemote(seconds);
  TickVirtualRemote(seconds);
  LogStatus(seconds);
  OnPostEvent();
}

void FRemoteManager::TickChannelRemote(float seconds) {
  status_.Empty();
  for (const auto& plugin : plugins_) {
    plugin->Tick(seconds);
    for (int device = 0; device < plugin->GetDeviceCount(); ++device) {
      SRemoteState row{plugin->GetRemoteType(), device, StateOf(*plugin, device)};
      for (const auto& player : players_) {
        if (player->IsBoundTo(row.type, device)) row.player = player->GetRemotePlayerID();
      }
      status_.Add(row);
    }
  }
}

void FRemoteManager::TickVirtualRemote(float seconds) {
  for (const auto& player : players_) player->TickRemote(seconds);
}

void FRemoteManager::LogStatus(float seconds) {
  secondsSinceStatusLog_ += seconds;
  if (secondsSinceStatusLog_ < kStatusLogSeconds) return;
  secondsSinceStatusLog_ = 0;
  for (const SRemoteState& row : status_) {
    appLog(L"[QZB] playid[%d] type[%d] devid[%d] state[%d]", row.player, row.type, row.device,
           row.state);
  }
}

FRemote* FRemoteManager::FindRemoteByType(ERemoteType type) {
  const auto found = std::ranges::find(plugins_, type, &FRemote::GetRemoteType);
  return found != plugins_.end() ? found->get() : nullptr;
}

bool FRemoteManager::HasDongle(ERemoteType type) {
  FRemote* plugin = FindRemoteByType(type);
  return plugin && plugin->HasDongle();
}

int FRemoteManager::GetRemoteIsConnected(ERemoteType type, int device) {
  const FRemote* plugin = FindRemoteByType(type);
  return plugin && plugin->IsDeviceActive(device);
}

EGameRemotePower FRemoteManager::GetRemotePower(ERemoteType type, int device) {
  const FRemote* plugin = FindRemoteByType(type);
  return static_cast<EGameRemotePower>(plugin ? plugin->GetDevicePower(device) : 0);
}

FVirtualRemote* FRemoteManager::GetRemote(int player) {
  return player >= 0 && player < kPlayerCount ? players_[player].get() : nullptr;
}

int FRemoteManager::GetCurRemoteIsConnected(int player) {
  return GetRemote(player) && GetRemote(player)->IsConnected();
}

int FRemoteManager::GetVirtualRemoteDevId(int player) {
  return GetRemote(player) ? GetRemote(player)->GetRemoteDevId() : -1;
}

EGameRemotePower FRemoteManager::GetVirtualRemotePower(int player) {
  return GetRemote(player) ? GetRemote(player)->GetPower() : kPowerEmpty;
}

ERemoteType FRemoteManager::GetVirtualRemoteType(int player) {
  return GetRemote(player) ? GetRemote(player)->GetRemoteType() : Ert_None;
}

bool FRemoteManager::IsSupportHardwareEuler(int player) {
  return GetRemote(player) && GetRemote(player)->IsSupportHardwareEuler();
}

CEuler FRemoteManager::GetHardwareEuler(int player) {
  return GetRemote(player) ? GetRemote(player)->GetHardwareEuler() : CEuler();
}

void FRemoteManager::GetCurData(int player, SSensorData& accel, SSensorData& rate) {
  if (FVirtualRemote* remote = GetRemote(player)) remote->GetCurData(accel, rate);
}

void FRemoteManager::GetCurEuler(int player, SSensorData& euler) {
  if (FVirtualRemote* remote = GetRemote(player)) remote->GetCurEuler(euler);
}

void FRemoteManager::GetDataCache(int player, TArray<SSensorData>& accel,
                                  TArray<SSensorData>& rate) {
  if (FVirtualRemote* remote = GetRemote(player)) remote->GetDataCache(accel, rate);
}

void FRemoteManager::Vibrate(int player, std::int64_t durationMs) {
  if (FVirtualRemote* remote = GetRemote(player)) remote->Vibrate(durationMs, 0);
}

void FRemoteManager::VibrateEx(int player, long durationMs, EShakeStrength strength) {
  if (FVirtualRemote* remote = GetRemote(player)) remote->Vibrate(durationMs, strength);
}

int FRemoteManager::registerListener(FGestureLisener* listener, GestureEventType type) {
  return gestures_.registerListener(listener, type);
}

int FRemoteManager::unregisterListener(FGestureLisener* listener) {
  return gestures_.unregisterListener(listener);
}

void FRemoteManager::BroadCastListener(GestureEvent& event) {
  gestures_.BroadCastListener(event);
}

void FRemoteManager::setMepsinInputType(EMepsinInputType type) {
  mepsinInputType_ = type;
  appLog(L"setMepsinInputType: %d", type);
}

void FRemoteManager::InitBluetoothManager() {
  supportsBluetooth_ = 0;
}

void FRemoteManager::InitMepsinManager() {
  isMepsinUsbAttached_ = 0;
}

void FRemoteManager::InitMepsinBleManager() {
  isMepsinBlePaired_ = 0;
}

bool FRemoteManager::IsChangeChannelInputConfig() {
  return isConfigChanged_;
}

int FRemoteManager::getPlayerNum() {
  return kPlayerCount;
}

FVirtualRemote* FRemoteManager::GetVirtualRemote(int player) {
  return GetRemote(player);
}

int FRemoteManager::GetVirtualRemoteIsConnected(int player) {
  return GetCurRemoteIsConnected(player);
}

int FRemoteManager::IsHasSensorChangeFromJava() {
  return hasSensorChanged_;
}

void FRemoteManager::setSensorChangeFromJava(int changed) {
  hasSensorChanged_ = changed;
}

int FRemoteManager::IsSupportHardwareCursor() {
  return hasHardwareCursor_;
}

int FRemoteManager::IsSupportBluetooth() {
  return supportsBluetooth_;
}

int FRemoteManager::IsAttachMepsinUsb() {
  return isMepsinUsbAttached_;
}

int FRemoteManager::IsPairMepsinBle() {
  return isMepsinBlePaired_;
}

EMepsinInputType FRemoteManager::getMepsinInPutType() {
  return mepsinInputType_;
}

bool FRemoteManager::IsDoubleMiniRemote() {
  return true;
}

void FRemoteManager::SetDoubleMiniRemote(bool) {}

void FRemoteManager::SetToNP(int, int) {}

void FRemoteManager::ResetAndroidSensor() {}

void FRemoteManager::UpdateHistoryInputConfigXml() {}

FString FRemoteManager::OpenAudioControl() {
  return {};
}

void FRemoteManager::CloseAudioControl() {}

}  // namespace Corvane
