#include <algorithm>

#include "corvane/Log.h"
#include "corvane/Root.h"
#include "corvane/Xml.h"
#include "inputhub/RemoteManager.h"
#include "inputhub/RemotePlugins.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

struct FRemoteKind {
  const wchar_t* name;
  /// What is logged when its plug-in is made.
  const wchar_t* logLine;
};

/// By `ERemoteType`.
constexpr FRemoteKind kRemoteKinds[] = {
    {L"sensor_rc_stand", L"[QZB] Ert_Android"},
    {L"usb_gp_mepsin", L"[QZB] Ert_Mepsin"},
    {L"sensor_rc_tcl", L"[QZB] Ert_Android_Tcl"},
    {L"sensor_rc_mitv", L"[QZB] Ert_Android"},
    {L"sensor_rc_letv", L"[QZB] Ert_Android_Letv"},
    {L"sensor_rc_lenove", L"[QZB] Ert_Android_Lenove"},
    {L"usb_gp_unisen", L"[QZB] Ert_Unisen"},
    {L"sensor_rc_coocaa", L"[QZB] Ert_Android_Coocaa"},
    {L"sensor_rc_whaley", L"[QZB] Ert_Android_Whaley"},
    {L"bluetooth_gp_zivoo", L"[QZB] Ert_Bluet_Zivoo"},
    {L"sensor_rc_tencentmobile", L"[QZB] Ert_Android_TencentMobile"},
    {L"sensor_rc_hisense", L"[QZB] Ert_Android_Hisense"},
    {L"usb_gp_win32mepsin", nullptr},
    {L"ble_gp_mepsin", L"[XQN] Ert_Ble_Mepsin"},
};

bool IsKnown(ERemoteType type) {
  return type >= 0 && type < std::ssize(kRemoteKinds);
}

std::unique_ptr<FRemote> MakePlugin(ERemoteType type) {
  if (const wchar_t* line = kRemoteKinds[type].logLine) appLog(line);
  if (type == Ert_Win32_Mepsin) return std::unique_ptr<FRemote>(GetMpPlugin());
  if (type == Ert_Android_TencentMobile)
    return std::unique_ptr<FRemote>(GetTencentMinistationPlugin());
  return std::make_unique<FJavaPlugin>(type, 2);
}

FString ConfigPath(const wchar_t* subFolder) {
  return GRoot.GetFileManager()->GetDataRootDir() + L"Engine\\InputManager\\" + subFolder +
         L"channelinputconfig.xml";
}

TArray<ChannelInputConfig> ReadChannel(const FXmlNode& channel) {
  TArray<ChannelInputConfig> entries;
  for (const FXmlNode* entry : channel.GetAllChilds()) {
    const auto number = [&](const wchar_t* name) {
      return appStrToFloat(entry->GetAttribute(name));
    };
    entries.Add({FRemoteManager::TypeStringConvertToEType(entry->GetAttribute(L"type")),
                 appStrToInt(entry->GetAttribute(L"interval")), number(L"factor"),
                 Truncate(number(L"playid")), Truncate(number(L"devid"))});
  }
  return entries;
}

TArray<ChannelInputConfig> ReadAllChannels(const FString& path, const wchar_t* complaint) {
  FXmlFile file;
  if (!file.Load(path)) {
    appLog(complaint);
    return {};
  }
  TArray<ChannelInputConfig> entries;
  for (const FXmlNode* channel : file.RootNode()->GetAllChilds())
    entries.Append(ReadChannel(*channel));
  return entries;
}

}  // namespace

FString FRemoteManager::ETypeConvertToTypeString(ERemoteType type) {
  return IsKnown(type) ? kRemoteKinds[type].name : L"";
}

ERemoteType FRemoteManager::TypeStringConvertToEType(const FString& text) {
  const FRemoteKind* kind = std::ranges::find_if(
      kRemoteKinds, [&](const FRemoteKind& row) { return text.CompareNoCase(row.name) == 0; });
  return kind != std::end(kRemoteKinds) ? static_cast<ERemoteType>(kind - kRemoteKinds) : Ert_None;
}

void FRemoteManager::InitChannelInputConfigXml() {
  channelConfig_.Empty();
  isConfigChanged_ = false;
  FXmlFile file;
  if (file.Load(ConfigPath(L""))) {
    const FXmlNode* channel = file.RootNode()->FindFirstChild(GRoot.GetNolviaChannel());
    if (!channel) channel = file.RootNode()->FindFirstChild(L"default-nolvia");
    if (!channel) return;
    channelConfig_ = ReadChannel(*channel);
  } else {
    appLog(L"[QZB] load channelinputconfigXml failed!");
  }
  for (const ChannelInputConfig& entry : channelConfig_) {
    appLog(L"[QZB] Player[%d] RemoteType[%d]  devid[%d] interval[%lld] factor[%f]", entry.playerId,
           entry.type, entry.deviceId, entry.interval, entry.factor);
  }

  const auto shipped =
      ReadAllChannels(ConfigPath(L"StableVersion\\"), L"[QZB] load mStableInputConfigList failed!");
  isConfigChanged_ =
      shipped != ReadAllChannels(ConfigPath(L""), L"[QZB] load channelinputconfig failed!");
}

void FRemoteManager::InitHistoryInputConfigXml() {
  historyConfig_ = channelConfig_;
  historyConfig_.RemoveIf([](const ChannelInputConfig& entry) { return entry.playerId < 0; });
}

void FRemoteManager::GetConfigIntervalFactor(ERemoteType type, std::int64_t& interval,
                                             float& factor) {
  const auto found = std::ranges::find(channelConfig_, type, &ChannelInputConfig::type);
  const ChannelInputConfig entry = found != channelConfig_.end() ? *found : ChannelInputConfig();
  interval = entry.interval;
  factor = entry.factor;
}

void FRemoteManager::InitRemoteList() {
  ClosePlugins();
  for (const auto& player : players_) {
    if (player->GetRemotePlugin()) player->SetRemoteTypeDevId(nullptr, -1);
  }
  plugins_.clear();
  for (const ChannelInputConfig& entry : channelConfig_) {
    if (IsKnown(entry.type) && !FindRemoteByType(entry.type))
      plugins_.push_back(MakePlugin(entry.type));
  }
}

}  // namespace Corvane
