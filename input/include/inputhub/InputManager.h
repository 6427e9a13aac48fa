#pragma once

#include <memory>

#include "corvane/String.h"
#include "inputhub/InputPlugin.h"

namespace Corvane {

class FUdpBroadcast;

/// Loads the controller plug-ins, gives their devices to the players and ticks the remote manager.
/// For the game thread. Players count from 0, and an `int` result is 1 or 0.
///
/// A host calls `InitInputManager` and `LoadPlugins`, then `TickInputManager` on every frame, and
/// at the end `UnLoadPlugins` and `ExitInputManager`.
class INPUTHUB_API FInputManager {
 public:
  /// Creates `GFRemoteManager` and sets the defaults.
  void InitInputManager();
  void ExitInputManager();

  /// Loads the plug-ins that the device configuration lists. Always gives 0.
  int LoadPlugins();
  int LoadPlugin(EDeviceName family);
  void UnLoadPlugins();

  void TickInputManager(float seconds);
  void TickPlugins();
  /// Takes the device-change messages of the host's window.
  int DeviceChangeMessage(unsigned int message, platform::MessageParam param);

  /// Fetches the player's samples, and an `EDeviceStatus`. An unknown player is taken as player 0.
  void GetDeviceInput(int player, TArray<DEVICEINPUT>& out, unsigned char& status);
  void RumbleDevice(int player, int strength);
  void RumbleAsyncDevice(int player, unsigned long milliseconds);
  void SetPluginMode(int first, int second, int third);

  IInputPlugin* FindPluginByDeviceName(EDeviceName family);
  IInputPlugin* FindPluginByIndex(int player);
  EDeviceName GetPluginType(int player);
  int IsDeviceConnected(int player);
  tagDEVICEINPUTSEQ& GetDeviceSeqs(int player);
  unsigned char GetDeviceStatus(tagDEVICEIDENTITY& identity);
  /// The families that have a working device in their first slot.
  TArray<EDeviceName> GetConnectedPlugins();
  /// The class of HID interfaces, for which the host's window asks to get device-change messages.
  void GetGuid(_GUID& guid);

  /// -1 for a family that the configuration does not list.
  int GetMutexType(EDeviceName family);
  /// Whether a loaded plug-in excludes this family.
  int CheckMutex(EDeviceName family);

  /// Gives a device to a player, and remembers it in the configuration.
  int ConnectDevice(EDeviceName family, tagDEVICEIDENTITY& identity, int player);
  /// Connects a phone by its address, as the first player that is free. This can take 6 seconds.
  int ConnectDevice(EDeviceName family, const wchar_t* address);
  void DisConnectDevice(tagDEVICEIDENTITY& identity);
  /// Tries the devices that the configuration remembers.
  void ProcessAutoConnect();
  /// Keeps player 0 on a device of the needed family, or else of the mobile type.
  void Process1PConnect();
  /// Keeps player 1 on one of the brand's own controllers.
  void Process2PConnect();
  int TickDeviceConnectedModel(int player, eMobileModel model);

  /// "Lobby\DeviceConfig.xml" in the user's data folder, known from `LoadPlugins` on.
  void CreateDeviceConfigXML();
  void ReadDeviceConfig();
  void SaveGameConnect();
  void WriteConnectHistory(const wchar_t* description);
  void DeleteConnectHistory(const wchar_t* description);
  DeviceConfigXML* GetDeviceConfigXML();

  /// "Lobby\ClientDeviceConfig.xml" keeps the special needed device type and the client type.
  void CreateClientDeviceConfigXml(FString path);
  void ReadClientDeviceConfigXml();
  void WriteClientDeviceConfigXml();

  /// Looks for phones during the next ticks, then calls back. Ignored while a search runs.
  void SearchWifiDevice(float seconds, void (*callback)(void*), void* context);
  void ProcessSearchWifi(float seconds);
  const TArray<DeviceWifiInfo>& GetWifiInfoList();

  EDeviceName GetKinectType();
  EDeviceName GetNolviaMobileType();
  EDeviceName GetNeedDeviceType();
  void SetNeedDeviceType(EDeviceName family);
  EDeviceName GetLastDeviceType();
  void SetLastDeviceType(EDeviceName family);
  EDeviceName GetSpecialNeedDeviceType();
  void SetSpecialNeedDeviceType(EDeviceName family);
  EDeviceName GetJoystickType();
  void SetJoystickType(int family);
  EDeviceName GetMobileType();
  void SetMobileType(int family);
  EDeviceName GetSensorstickType();
  void SetSensorstickType(int family);
  int GetClientType();
  void SetIsClientType(int type);
  eMobileModel GetMobileModel(int player);
  void SetMobileModel(int player, eMobileModel model);
  int IsIgnore2P();
  void Ignore2P(int ignore);
  /// While this is set, the remembered devices are not tried.
  void SetConnectFromService(int fromService);
  int IsUsbHotSwap();

 private:
  struct PhoneSearch {
    enum class Step { Idle, Open, Broadcast, Finish };

    Step step = Step::Idle;
    float sendTimer = 0;
    float elapsed = 0;
    float limit = 0;
    std::shared_ptr<FUdpBroadcast> broadcast;
    void (*callback)(void*) = nullptr;
    void* context = nullptr;
  };

  /// The first player who holds this device of a loaded plug-in, or -1.
  int FindPlayer(const tagDEVICEIDENTITY& identity);
  void ClearPlayer(int player, const wchar_t* identity = L"");
  void FillSecondPlayer();
  bool ConnectSecondPlayer(IInputPlugin& plugin, bool skipFirstPlayersDevice);
  bool HasDeviceForSecondPlayer(IInputPlugin& plugin);
  void BroadcastForPhones(float seconds);

  /// Owned from `LoadPlugin` to `UnLoadPlugins`; a copy of the manager shares them.
  TArray<IInputPlugin*> Plugins;
  DeviceConfigXML DeviceConfig;
  tagDEVICEINPUTSEQ Players[kDeviceSlots] = {};
  FString DeviceConfigPath;
  int AutoConnectPending = 0;
  int Ignore2PFlag = 0;
  PhoneSearch Search;
  TArray<DeviceWifiInfo> WifiInfoList;
  int UsbHotSwap = 0;
  int ConnectFromService = 0;
  EDeviceName NeedDeviceType = kDeviceNone;
  EDeviceName LastDeviceType = kDeviceNone;
  EDeviceName SpecialNeedDeviceType = kDeviceNone;
  EDeviceName JoystickType = kDeviceNone;
  EDeviceName MobileType = kDeviceNone;
  EDeviceName SensorstickType = kDeviceNone;
  int ClientType = 0;
  eMobileModel MobileModels[kDeviceSlots] = {};
};

extern INPUTHUB_API FInputManager GInputManager;

}  // namespace Corvane
