#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "corvane/Event.h"
#include "inputhub/GestureManager.h"
#include "inputhub/VirtualRemote.h"

namespace Corvane {

class FJavaPlugin;

/// The remote side of inputhub: the remote plug-ins, the four players' virtual remotes, and the
/// events that the phone platform and the receiver report. The calls that begin with "On" may come
/// from any thread, `OnPostEvent` aside; the rest is for the game thread.
///
/// A player outside 0 to 3, like a type without a plug-in, gives null, false or 0.
class INPUTHUB_API FRemoteManager : public FFundament {
 public:
  /// Reads the channel's configuration, makes its plug-ins and binds its players.
  FRemoteManager();
  // Not copied: a copy would close and delete the same plug-ins and remotes a second time, and
  // there is only ever the one in `GFRemoteManager`.
  FRemoteManager(const FRemoteManager&) = delete;
  FRemoteManager& operator=(const FRemoteManager&) = delete;
  virtual ~FRemoteManager();

  /// Starts the plug-ins.
  void InitRemoteManager();

  // The steps of the constructor and of `InitRemoteManager`.
  void InitChannelInputConfigXml();
  void InitRemoteList();
  void InitHistoryInputConfigXml();
  void InitVirtualRemote();
  void InitBluetoothManager();
  void InitMepsinManager();
  void InitMepsinBleManager();

  /// Whether the configuration file differs from the copy that was shipped beside it.
  bool IsChangeChannelInputConfig();
  void GetConfigIntervalFactor(ERemoteType type, std::int64_t& interval, float& factor);

  /// Between the types and their names in that file; -1 and the empty text stand for no type.
  static FString ETypeConvertToTypeString(ERemoteType type);
  static ERemoteType TypeStringConvertToEType(const FString& text);

  /// Binds a player to a device, which another player thereby loses.
  void SetVirtualRemoteTypeDevId(int player, ERemoteType type, int device);

  /// Ticks the plug-ins and the virtual remotes, and posts the events that are due.
  void TickAllRemote(float seconds);
  void TickChannelRemote(float seconds);
  void TickVirtualRemote(float seconds);

  /// Hands the engine the oldest event of each queue: keys, Bluetooth, and the others.
  void OnPostEvent();

  FRemote* FindRemoteByType(ERemoteType type);
  bool HasDongle(ERemoteType type);
  int GetRemoteIsConnected(ERemoteType type, int device);
  EGameRemotePower GetRemotePower(ERemoteType type, int device);

  int getPlayerNum();
  FVirtualRemote* GetRemote(int player);
  FVirtualRemote* GetVirtualRemote(int player);

  // These pass on to the player's virtual remote.
  int GetCurRemoteIsConnected(int player);
  int GetVirtualRemoteIsConnected(int player);
  int GetVirtualRemoteDevId(int player);
  EGameRemotePower GetVirtualRemotePower(int player);
  ERemoteType GetVirtualRemoteType(int player);
  bool IsSupportHardwareEuler(int player);
  CEuler GetHardwareEuler(int player);
  void GetCurData(int player, SSensorData& accel, SSensorData& rate);
  void GetCurEuler(int player, SSensorData& euler);
  void GetDataCache(int player, TArray<SSensorData>& accel, TArray<SSensorData>& rate);
  void Vibrate(int player, std::int64_t durationMs);
  void VibrateEx(int player, long durationMs, EShakeStrength strength);

  int registerListener(FGestureLisener* listener, GestureEventType type);
  int unregisterListener(FGestureLisener* listener);
  void BroadCastListener(GestureEvent& event);

  /// A sample of a device; a triple with a NaN in it is no sample. It is timed on arrival, so the
  /// three times are not used. `extra` may give the battery's level, as in "power:3;".
  void OnSensorChangeFromJava(int type, int device, float ax, float ay, float az,
                              std::int64_t accelTime, float gx, float gy, float gz,
                              std::int64_t rateTime, FString extra, float ex, float ey, float ez,
                              std::int64_t eulerTime);

  /// Whether the angular rate has ever changed.
  int IsHasSensorChangeFromJava();
  void setSensorChangeFromJava(int changed);

  /// Queues the key for the player who is bound to the device.
  void OnKeyEventFromJava(int type, int device, int up, int key);

  /// Cursor 1 or 2 moved. Its offset is the sum of the reports of the last tick that had any.
  void OnMouseChangedFromJava(int dx, int dy, int which);
  FVector2 GetHardwareCursorOffset(int which);
  int IsSupportHardwareCursor();

  /// Remote 1 or 2 points somewhere. The first also moves the GUI's mouse: there, or to the assist
  /// position while that is enabled.
  void OnFlyingBatEventFromJava(int x, int y, int which);
  void OnAssistFlyingBatEventFromJava(int x, int y, int enable);
  FlyingBatData GetFlyingBatData();
  FlyingBatData GetLeftFlyingBatData();
  FVector2 GetAssistFlyingBatData();
  int IsEnableAssistMouse();

  /// Goes to the engine at once.
  void OnTouchEvent(int a, int b, FString phase, int c, int d, float e, float f, float g);

  /// Queues a game event of that name, whose payload is the body as an `FString`. Some names also
  /// set the values below.
  void OnOtherEventFromJava(int type, int device, FString name, FString body);
  int IsSupportBluetooth();
  int IsAttachMepsinUsb();
  int IsPairMepsinBle();
  int GetLastError();
  int GetHandleSharkMoudle();
  int GetLowPower(int device);
  FString GetRemoteDongleVersion();

  /// Queues the game event "LobbyP3EventToP3Service", with the arguments as an archive's bytes.
  void OnLobbyP3EventToP3Service(FString name, int a, int b, int c, FString body);

  /// Notes a report on pairing, and queues it as the payload of a game event "Bluetooth".
  void OnBluetoothEventFromJava(const SRemoteBluetoothEvent& event);

  /// Carries out a command of the pairing page. The answer is "1" or "0", or "-1" for no command.
  FString GetRemoteBluetoothZviooEvent(FString command);

  // Requests to the phone platform. There is none here, so they are only logged; the first also
  // forgets all that is known of pairing.
  void InquiryExistDevices(ERemoteType type);
  void StartSearch(ERemoteType type, std::int64_t duration);
  void StopSearch(ERemoteType type);
  void StartPair(ERemoteType type, FString address, std::int64_t duration);
  void StopPair(ERemoteType type);
  void StartConnectBluetoothDevice(ERemoteType type, FString address, std::int64_t duration);
  void StopRequestConnect(ERemoteType type);
  void RemovePair(ERemoteType type, FString address);

  void setMepsinInputType(EMepsinInputType type);
  EMepsinInputType getMepsinInPutType();

  // Hosts call these, but they mean nothing on this platform.
  bool IsDoubleMiniRemote();
  void SetDoubleMiniRemote(bool);
  void SetToNP(int, int);
  void ResetAndroidSensor();
  void UpdateHistoryInputConfigXml();
  FString OpenAudioControl();
  void CloseAudioControl();

 private:
  static constexpr int kPlayerCount = 4;

  /// Events that wait for their tick. Any thread may add to it.
  template <class Event>
  class TEventQueue {
   public:
    void Push(Event event) {
      const FScopeLock guard(lock_);
      events_.push_back(std::move(event));
    }

    std::optional<Event> Pop() {
      const FScopeLock guard(lock_);
      if (events_.empty()) return std::nullopt;
      Event event = std::move(events_.front());
      events_.pop_front();
      return event;
    }

   private:
    FThreadLock lock_;
    std::deque<Event> events_;
  };

  struct FNamedEvent {
    FGameEvent event;
    std::optional<FString> body;
  };

  struct FCursor {
    FVector2 offset;
    unsigned tick = 0;
  };

  struct FPairing {
    TArray<FString> found, paired;
    FString connecting, candidate, lastPaired;
  };

  void ClosePlugins();
  void LogStatus(float seconds);
  void NoteAngularRate(const SSensorData& rate);
  void ApplyOtherEvent(int device, const FString& name, const FString& body);
  FJavaPlugin* FindMepsinPlugin();

  /// Reads a value that `reportLock_` guards.
  template <class T>
  T Reported(const T& value) const {
    const FScopeLock guard(reportLock_);
    return value;
  }

  TArray<ChannelInputConfig> channelConfig_, historyConfig_;
  bool isConfigChanged_ = false;
  std::vector<std::unique_ptr<FRemote>> plugins_;
  std::array<std::unique_ptr<FVirtualRemote>, kPlayerCount> players_;
  FGestureManager gestures_;
  TArray<SRemoteState> status_;
  float secondsSinceStatusLog_ = 0;
  EMepsinInputType mepsinInputType_{};

  TEventQueue<FControllerEvent> keyEvents_;
  TEventQueue<SRemoteBluetoothEvent> bluetoothEvents_;
  TEventQueue<FNamedEvent> gameEvents_;

  std::atomic<unsigned> tick_ = 0;
  std::atomic<int> hasSensorChanged_ = 0, hasHardwareCursor_ = 0;
  std::atomic<int> supportsBluetooth_ = 0, isMepsinUsbAttached_ = 0, isMepsinBlePaired_ = 0;

  /// Guards the rest.
  mutable FThreadLock reportLock_;
  std::optional<FVector3> firstRate_;
  std::array<FCursor, 2> cursors_;
  FlyingBatData flyingBat_, leftFlyingBat_;
  FVector2 assistPosition_;
  int isAssistEnabled_ = 0;
  FPairing pairing_;
};

/// Null before `FInputManager::InitInputManager` and after `ExitInputManager`.
extern INPUTHUB_API FRemoteManager* GFRemoteManager;

}  // namespace Corvane
