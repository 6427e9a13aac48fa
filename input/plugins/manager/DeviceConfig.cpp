// The input manager's two configuration files.

#include <string>

#include "corvane/Root.h"
#include "corvane/Xml.h"
#include "inputhub/InputManager.h"
#include "plugins/Records.h"

namespace Corvane {
namespace {

constexpr DevicePlugins kDefaultPlugins[] = {
    {kDeviceNolvia, 1}, {static_cast<EDeviceName>(26), 2}, {kDeviceZii, 3}};
constexpr const wchar_t* kPlayerElements[] = {L"Dev1P", L"Dev2P"};
constexpr int kRememberedPlayers = std::size(kPlayerElements);

FString ClientConfigPath() {
  return GRoot.GetFileManager()->GetUserDataRootDir() + L"Lobby\\ClientDeviceConfig.xml";
}

/// Loads the file and finds a child of its root; null when either is missing.
FXmlNode* LoadSection(FXmlFile& file, const FString& path, const FString& name) {
  return file.Load(path) ? file.RootNode()->FindFirstChild(name) : nullptr;
}

TArray<FXmlNode*> ChildrenNamed(const FXmlNode& section, std::wstring_view name) {
  TArray<FXmlNode*> children = section.GetAllChilds();
  children.RemoveIf([&](FXmlNode* child) { return !EqualsNoCase(child->GetName().View(), name); });
  return children;
}

int NumberOf(const FXmlNode& element, const FString& attribute) {
  return appStrToInt(element.GetAttribute(attribute));
}

EDeviceName FamilyOf(const FXmlNode& element) {
  return static_cast<EDeviceName>(NumberOf(element, L"ID"));
}

void SetNumber(FXmlNode& element, const FString& attribute, int number) {
  element.SetAttribute(attribute, std::to_wstring(number));
}

void SetClientValues(FXmlNode& element, EDeviceName family, int clientType) {
  SetNumber(element, L"ID", family);
  SetNumber(element, L"LastType", clientType);
}

DeviceConnectHistory HistoryEntry(const FString& description) {
  DeviceConnectHistory entry{};
  StoreText(entry.Description, description.View());
  return entry;
}

auto Describes(const FString& description) {
  return [&description](const DeviceConnectHistory& entry) {
    return TextOf(entry.Description) == TextOf(description.GetBuffer());
  };
}

}  // namespace

void FInputManager::CreateDeviceConfigXML() {
  FXmlFile file;
  if (file.Load(DeviceConfigPath)) return;

  FXmlNode* root = file.CreateRootNode(L"Root");
  FXmlNode* plugins = root->AddChild(L"Plugins");
  for (const DevicePlugins& entry : kDefaultPlugins) {
    FXmlNode* element = plugins->AddChild(L"Plugin");
    SetNumber(*element, L"ID", entry.ID);
    SetNumber(*element, L"MutexType", entry.MutexType);
  }
  root->AddChild(L"ConnectHistory");
  FXmlNode* players = root->AddChild(L"GameConnect");
  for (const wchar_t* name : kPlayerElements) players->AddChild(name);
  file.Save();
}

void FInputManager::ReadDeviceConfig() {
  // What an earlier reading left would bring back devices that the file no longer lists.
  DeviceConfig = {};
  CreateDeviceConfigXML();
  FXmlFile file;
  const FXmlNode* plugins = LoadSection(file, DeviceConfigPath, L"Plugins");
  if (!plugins) return;
  for (const FXmlNode* element : ChildrenNamed(*plugins, L"Plugin")) {
    DeviceConfig.Plugins.Add({FamilyOf(*element), NumberOf(*element, L"MutexType")});
  }

  const FXmlNode* history = file.RootNode()->FindFirstChild(L"ConnectHistory");
  if (!history) return;
  for (const FXmlNode* element : ChildrenNamed(*history, L"PluginWIFI")) {
    DeviceConfig.ConnectHistory.Add(HistoryEntry(element->GetAttribute(L"Description")));
  }

  const FXmlNode* players = file.RootNode()->FindFirstChild(L"GameConnect");
  if (!players) return;
  DeviceConfig.GameConnect.SetNum(kRememberedPlayers);
  for (int player = 0; player < kRememberedPlayers; ++player) {
    for (const FXmlNode* element : ChildrenNamed(*players, kPlayerElements[player])) {
      if (element->GetAttribute(L"ID").IsEmpty()) continue;
      DeviceGameConnect& entry = DeviceConfig.GameConnect[player];
      entry.DeviceType = FamilyOf(*element);
      StoreText(entry.Description, element->GetAttribute(L"Description").View());
      if (player == 0) LastDeviceType = entry.DeviceType == MobileType ? MobileType : JoystickType;
    }
  }
}

void FInputManager::SaveGameConnect() {
  FXmlFile file;
  FXmlNode* players = LoadSection(file, DeviceConfigPath, L"GameConnect");
  if (!players) return;

  for (int player = 0; player < kRememberedPlayers; ++player) {
    const TArray<FXmlNode*> earlier = ChildrenNamed(*players, kPlayerElements[player]);
    if (!earlier.IsEmpty()) players->DeleteChild(earlier.Last());
    FXmlNode* element = players->AddChild(kPlayerElements[player]);
    if (Players[player].DeviceType == kDeviceNone) continue;
    SetNumber(*element, L"ID", Players[player].DeviceType);
    element->SetAttribute(L"Description", FString(TextOf(Players[player].Identity)));
  }
  file.Save();
}

void FInputManager::WriteConnectHistory(const wchar_t* description) {
  const FString text = description;
  if (std::ranges::any_of(DeviceConfig.ConnectHistory, Describes(text))) return;
  FXmlFile file;
  FXmlNode* history = LoadSection(file, DeviceConfigPath, L"ConnectHistory");
  if (!history) return;

  history->AddChild(L"PluginWIFI")->SetAttribute(L"Description", text);
  DeviceConfig.ConnectHistory.Add(HistoryEntry(text));
  file.Save();
}

void FInputManager::DeleteConnectHistory(const wchar_t* description) {
  FXmlFile file;
  FXmlNode* history = LoadSection(file, DeviceConfigPath, L"ConnectHistory");
  if (!history) return;

  const FString text = description;
  TArray<DeviceConnectHistory>& remembered = DeviceConfig.ConnectHistory;
  for (FXmlNode* element : ChildrenNamed(*history, L"PluginWIFI")) {
    if (element->GetAttribute(L"Description").CompareNoCase(text) != 0) continue;
    history->DeleteChild(element);
    // The file forgets every letter case of the text, the memory only the text as given.
    const auto entry = std::ranges::find_if(remembered, Describes(text));
    if (entry != remembered.end()) remembered.Remove(static_cast<int>(entry - remembered.begin()));
  }
  file.Save();
}

void FInputManager::CreateClientDeviceConfigXml(FString path) {
  FXmlFile file;
  if (file.Load(path)) return;
  FXmlNode* history = file.CreateRootNode(L"Root")->AddChild(L"ConnectHistory");
  SetClientValues(*history->AddChild(L"Plugin"), kDeviceNone, 0);
  file.Save();
}

void FInputManager::ReadClientDeviceConfigXml() {
  FXmlFile file;
  const FXmlNode* history = LoadSection(file, ClientConfigPath(), L"ConnectHistory");
  if (!history) return;
  const TArray<FXmlNode*> elements = ChildrenNamed(*history, L"Plugin");
  SpecialNeedDeviceType = elements.IsEmpty() ? kDeviceNone : FamilyOf(*elements.Last());
  ClientType = elements.IsEmpty() ? 0 : NumberOf(*elements.Last(), L"LastType");
}

void FInputManager::WriteClientDeviceConfigXml() {
  CreateClientDeviceConfigXml(ClientConfigPath());
  FXmlFile file;
  const FXmlNode* history = LoadSection(file, ClientConfigPath(), L"ConnectHistory");
  if (!history) return;
  for (FXmlNode* element : ChildrenNamed(*history, L"Plugin")) {
    SetClientValues(*element, SpecialNeedDeviceType, ClientType);
  }
  file.Save();
}

}  // namespace Corvane
