#include "corvane/Archive.h"
#include "corvane/Clock.h"
#include "corvane/GUISystem.h"
#include "corvane/Log.h"
#include "corvane/Root.h"
#include "inputhub/RemoteManager.h"
#include "inputhub/RemotePlugins.h"
#include "remote/Samples.h"

namespace Corvane {
namespace {

constexpr float kMostAcceleration = 40;

SSensorData SampleNow(float x, float y, float z) {
  return Validated({x, y, z, static_cast<std::int64_t>(appGetHightSystemTime() * 1000)});
}

/// The level in a text such as "power:3;", or nothing when it is about something else.
std::optional<int> PowerIn(const FString& extra) {
  const int colon = extra.Find(L":");
  if (colon < 0 || extra.Left(colon).CompareNoCase(L"power") != 0) return std::nullopt;
  const FString level = extra.Mid(colon + 1, extra.Find(L";") - colon - 1);
  const bool isLevel = level.Len() == 1 && level[0] >= L'0' && level[0] <= L'0' + kPowerFull;
  return isLevel ? level[0] - L'0' : kPowerUnknown;
}

FGameEvent GameEventNamed(const FString& name) {
  FGameEvent event;
  event.Type = 1;
  event.SubType = 2;
  event.Name = name;
  return event;
}

FVector2 PointAt(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(y)};
}

void Post(const FEvent& event) {
  GRoot.GetInputDeviceManager()->PostEvent(event);
}

}  // namespace

void FRemoteManager::OnSensorChangeFromJava(int type, int device, float ax, float ay, float az,
                                            std::int64_t, float gx, float gy, float gz,
                                            std::int64_t, FString extra, float ex, float ey,
                                            float ez, std::int64_t) {
  NoteAngularRate({gx, gy, gz});
  FRemote* plugin = FindRemoteByType(static_cast<ERemoteType>(type));
  if (!plugin) return;

  const auto limited = [](float value) {
    return std::clamp(value, -kMostAcceleration, kMostAcceleration);
  };
  plugin->PushSensorData(device, SampleNow(limited(ax), limited(ay), limited(az)),
                         SampleNow(gx, gy, gz), SampleNow(ex, ey, ez));
  if (const std::optional<int> power = PowerIn(extra)) plugin->SetDevicePower(device, *power);
}

void FRemoteManager::NoteAngularRate(const SSensorData& rate) {
  const FScopeLock guard(reportLock_);
  if (!firstRate_) {
    firstRate_ = VectorOf(Validated(rate));
  } else if (*firstRate_ != VectorOf(rate)) {
    hasSensorChanged_ = 1;
  }
}

void FRemoteManager::OnKeyEventFromJava(int type, int device, int up, int key) {
  for (const auto& player : players_) {
    if (!player->IsBoundTo(static_cast<ERemoteType>(type), device)) continue;
    FControllerEvent event;
    event.Action = up ? KA_Release : KA_Press;
    event.Key = key;
    event.Player = player->GetRemotePlayerID();
    event.Device = device;
    keyEvents_.Push(event);
  }
}

void FRemoteManager::OnMouseChangedFromJava(int dx, int dy, int which) {
  hasHardwareCursor_ = 1;
  if (which != 1 && which != 2) return;
  const FScopeLock guard(reportLock_);
  FCursor& cursor = cursors_[which - 1];
  // Each cursor notes its own tick: with one for both, the first report of the other cursor in a
  // tick would add to what that cursor moved in an earlier one.
  if (const unsigned tick = tick_; cursor.tick != tick) cursor = {{}, tick};
  cursor.offset += PointAt(dx, dy);
}

FVector2 FRemoteManager::GetHardwareCursorOffset(int which) {
  return which == 1 || which == 2 ? Reported(cursors_[which - 1].offset) : FVector2();
}

void FRemoteManager::OnFlyingBatEventFromJava(int x, int y, int which) {
  FMouseEvent event;
  {
    const FScopeLock guard(reportLock_);
    if (which == 2) leftFlyingBat_ = {x, y};
    if (which != 1) return;
    flyingBat_ = {x, y};
    event.Position = isAssistEnabled_ ? assistPosition_ : PointAt(x, y);
  }
  appGetGUISystem()->InjectUserInput(event);
}

void FRemoteManager::OnAssistFlyingBatEventFromJava(int x, int y, int enable) {
  const FScopeLock guard(reportLock_);
  isAssistEnabled_ = enable;
  assistPosition_ = PointAt(x, y);
}

FlyingBatData FRemoteManager::GetFlyingBatData() {
  return Reported(flyingBat_);
}

FlyingBatData FRemoteManager::GetLeftFlyingBatData() {
  return Reported(leftFlyingBat_);
}

FVector2 FRemoteManager::GetAssistFlyingBatData() {
  return Reported(assistPosition_);
}

int FRemoteManager::IsEnableAssistMouse() {
  return Reported(isAssistEnabled_);
}

void FRemoteManager::OnTouchEvent(int a, int b, FString phase, int c, int d, float e, float f,
                                  float g) {
  FTouchEvent event;
  if (phase == L"onTouchBegan") event.Phase = TP_Began;
  if (phase == L"onTouchEnded") event.Phase = TP_Ended;
  if (phase == L"onTouchMoved") event.Phase = TP_Moved;
  std::ranges::copy(std::array{a, b, c, d}, event.Integers);
  std::ranges::copy(std::array{e, f, g}, event.Floats);
  Post(event);
}

void FRemoteManager::OnOtherEventFromJava(int type, int device, FString name, FString body) {
  if (!FindRemoteByType(static_cast<ERemoteType>(type))) return;
  ApplyOtherEvent(device, name, body);
  gameEvents_.Push({GameEventNamed(name), std::move(body)});
}

void FRemoteManager::ApplyOtherEvent(int device, const FString& name, const FString& body) {
  const auto is = [&](const wchar_t* text) { return name.CompareNoCase(text) == 0; };
  const struct {
    const wchar_t* name;
    std::atomic<int>& flag;
    int value;
    bool isLogged = false;
  } switches[] = {
      {L"OtherEvent_MepsinUSB_ATTACHED", isMepsinUsbAttached_, 1},
      {L"OtherEvent_MepsinUSB_DETACHED", isMepsinUsbAttached_, 0},
      {L"OtherEvent_MepsinBLE_PAIRED", isMepsinBlePaired_, 1, true},
      {L"OtherEvent_MepsinBLE_NOPAIRED", isMepsinBlePaired_, 0, true},
      {L"OtherEvent_Bluetooth_Support", supportsBluetooth_, 1},
      {L"OtherEvent_Bluetooth_NONSupport", supportsBluetooth_, 0},
  };
  for (const auto& row : switches) {
    if (!is(row.name)) continue;
    if (row.isLogged) appLog(L"[vemdo] %s", row.name);
    row.flag = row.value;
  }

  FJavaPlugin* mepsin = FindMepsinPlugin();
  if (is(L"OtherEvent_MepsinUSB_DongleVersion")) {
    appLog(L"OtherEvent_MepsinUSB_DongleVersion DongleVersion: %s", body);
    if (!mepsin) return;
    mepsin->LastError = 0;
    mepsin->SetDongleVersion(body);
  } else if (mepsin && is(L"OtherEvent_MepsinUSB_ERROR")) {
    mepsin->LastError = appStrToInt(body);
    appLog(L"OtherEvent_MepsinUSB_ERROR %i", appStrToInt(body));
  } else if (mepsin && is(L"OtherEvent_MepsinUSB_LowPower")) {
    mepsin->OnOtherEvent(device, body);
    appLog(L"OtherEvent_MepsinUSB_LowPower devid:%i,eventBody:%s", device, body);
  } else if (mepsin && is(L"OtherEvent_MepsinUSB_HandleShankMoudle")) {
    mepsin->HandleShankModule = appStrToInt(body);
    appLog(L"OtherEvent_MepsinUSB_HandleShankMoudle eventBody:%s", body);
  }
}

FJavaPlugin* FRemoteManager::FindMepsinPlugin() {
  return dynamic_cast<FJavaPlugin*>(FindRemoteByType(Ert_Mepsin));
}

int FRemoteManager::GetLastError() {
  const FJavaPlugin* mepsin = FindMepsinPlugin();
  return mepsin ? mepsin->LastError.load() : FJavaPlugin::kInitialError;
}

int FRemoteManager::GetHandleSharkMoudle() {
  const FJavaPlugin* mepsin = FindMepsinPlugin();
  return mepsin ? mepsin->HandleShankModule.load() : 0;
}

int FRemoteManager::GetLowPower(int device) {
  FJavaPlugin* mepsin = FindMepsinPlugin();
  return mepsin ? mepsin->GetLowPower(device) : 0;
}

FString FRemoteManager::GetRemoteDongleVersion() {
  const FJavaPlugin* mepsin = FindMepsinPlugin();
  return mepsin ? mepsin->GetDongleVersion() : FJavaPlugin::kInitialVersion;
}

void FRemoteManager::OnLobbyP3EventToP3Service(FString name, int a, int b, int c, FString body) {
  constexpr int kReservedBytes = 512;
  appLog(L"void FRemoteManager::OnLobbyP3EventToP3Service(FString eventBody)");
  FGameEvent event = GameEventNamed(L"LobbyP3EventToP3Service");
  FMemoryWriter(event.PayloadBytes, kReservedBytes) << name << a << b << c << body;
  gameEvents_.Push({std::move(event), std::nullopt});
}

void FRemoteManager::OnPostEvent() {
  if (const auto key = keyEvents_.Pop()) Post(*key);
  if (auto report = bluetoothEvents_.Pop()) {
    FGameEvent event = GameEventNamed(L"Bluetooth");
    event.Payload = &*report;
    Post(event);
  }
  if (auto named = gameEvents_.Pop()) {
    appLog(L"[QZB] GameEventTitle: %s", named->event.Name);
    if (named->body) named->event.Payload = &*named->body;
    Post(named->event);
  }
}

}  // namespace Corvane
