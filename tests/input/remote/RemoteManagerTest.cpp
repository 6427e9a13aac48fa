#include <type_traits>

#include "RemoteTest.h"
#include "corvane/Log.h"

namespace test {
namespace {

using namespace Corvane;
using testing::ElementsAre;
using testing::Field;

using RemoteManager = RemoteTest;

// A copy of either would share what its source owns or reads.
static_assert(!std::is_copy_constructible_v<FRemoteManager> &&
              !std::is_copy_assignable_v<FRemoteManager>);
static_assert(!std::is_copy_constructible_v<FVirtualRemote> &&
              !std::is_copy_assignable_v<FVirtualRemote>);

TEST_F(RemoteManager, BindsEachDeviceToOnePlayerAtMost) {
  EXPECT_EQ(manager().GetVirtualRemoteType(0), Ert_Win32_Mepsin);
  EXPECT_EQ(manager().GetVirtualRemoteDevId(1), 1);
  EXPECT_EQ(manager().GetRemote(-1), nullptr);
  EXPECT_EQ(manager().GetRemote(4), nullptr);

  manager().SetVirtualRemoteTypeDevId(2, Ert_Win32_Mepsin, 0);
  EXPECT_EQ(manager().GetVirtualRemoteType(0), Ert_None);
  EXPECT_EQ(manager().GetVirtualRemoteType(2), Ert_Win32_Mepsin);

  // Players and devices beyond the tables bind nothing.
  manager().SetVirtualRemoteTypeDevId(7, Ert_Win32_Mepsin, 1);
  EXPECT_EQ(manager().GetVirtualRemoteType(1), Ert_Win32_Mepsin);
  manager().SetVirtualRemoteTypeDevId(1, Ert_Win32_Mepsin, 2);
  EXPECT_EQ(manager().GetVirtualRemoteType(1), Ert_None);
  report({0, 0, 9.8f}, {0, 0, 1}, 2);
  tick();
  EXPECT_FALSE(remote(1).IsConnected());
}

TEST_F(RemoteManager, PostsOneKeyAQueueATick) {
  manager().OnKeyEventFromJava(Ert_Win32_Mepsin, 1, 0, 64);
  manager().OnKeyEventFromJava(Ert_Win32_Mepsin, 1, 1, 64);
  manager().OnKeyEventFromJava(Ert_Win32_Mepsin, 3, 0, 16);
  tick();
  EXPECT_EQ(keys_.size(), 1u);
  tick();
  tick();
  EXPECT_THAT(keys_, ElementsAre(Field(&FControllerEvent::Action, KA_Press),
                                 Field(&FControllerEvent::Action, KA_Release)));
  EXPECT_EQ(keys_[1].Player, 1);
}

TEST_F(RemoteManager, SumsEachCursorOverItsOwnTick) {
  const auto offset = [](int which) {
    const FVector2 moved = manager().GetHardwareCursorOffset(which);
    return std::pair(moved.X, moved.Y);
  };
  for (const auto& [dx, which] : {std::pair{1, 1}, {5, 2}, {2, 1}, {3, 1}})
    manager().OnMouseChangedFromJava(dx, -dx, which);
  EXPECT_EQ(offset(1), std::pair(6.0f, -6.0f));
  EXPECT_EQ(offset(2), std::pair(5.0f, -5.0f));
  tick();
  manager().OnMouseChangedFromJava(1, 0, 2);
  manager().OnMouseChangedFromJava(4, 0, 1);
  EXPECT_EQ(offset(1), std::pair(4.0f, 0.0f));
  EXPECT_EQ(offset(2), std::pair(1.0f, 0.0f));
  EXPECT_EQ(offset(3), std::pair(0.0f, 0.0f));
}

TEST_F(RemoteManager, ReadsTheChannelOfTheEngineOrTheDefault) {
  TempFolder data;
  const auto start = [&](const std::string& channels, const wchar_t* channel) {
    GInputManager.ExitInputManager();
    writeFile(data / "Engine" / "InputManager" / "channelinputconfig.xml",
              "<Channels>" + channels + "</Channels>");
    GRoot.GetFileManager()->SetDataRootDir(data.path());
    GRoot.SetNolviaChannel(channel);
    GInputManager.InitInputManager();
  };
  const std::string tencent =
      "<varnholt-tencent><R type='sensor_rc_tencentmobile' playid='1.9' "
      "devid='7'/></varnholt-tencent>";
  const std::string fallback =
      "<default-nolvia><R type='USB_GP_WIN32MEPSIN' interval='30000' factor='0.01' playid='7' "
      "devid='0'/><R type='nothing' playid='0'/></default-nolvia>";

  start(tencent + fallback, L"varnholt-tencent");
  EXPECT_NE(manager().FindRemoteByType(Ert_Android_TencentMobile), nullptr);
  EXPECT_EQ(manager().FindRemoteByType(Ert_Win32_Mepsin), nullptr);
  EXPECT_EQ(manager().GetVirtualRemoteDevId(1), 7);
  EXPECT_TRUE(manager().IsChangeChannelInputConfig()) << "there is no copy to compare with";

  start(tencent + fallback, L"other");
  EXPECT_EQ(manager().FindRemoteByType(Ert_Android_TencentMobile), nullptr);
  EXPECT_NE(manager().FindRemoteByType(Ert_Win32_Mepsin), nullptr);
  std::int64_t interval = 0;
  float factor = 0;
  manager().GetConfigIntervalFactor(Ert_Win32_Mepsin, interval, factor);
  EXPECT_EQ(interval, 30000);
  EXPECT_EQ(factor, 0.01f);
  EXPECT_EQ(manager().GetVirtualRemoteType(0), Ert_None) << "an unknown type binds nothing";

  writeFile(data / "Engine" / "InputManager" / "StableVersion" / "channelinputconfig.xml",
            "<Channels>" + tencent + fallback + "</Channels>");
  start(tencent + fallback, L"other");
  EXPECT_FALSE(manager().IsChangeChannelInputConfig());
  start("<elsewhere/>", L"other");
  EXPECT_EQ(manager().FindRemoteByType(Ert_Win32_Mepsin), nullptr);
  EXPECT_FALSE(manager().IsChangeChannelInputConfig());
  GRoot.SetNolviaChannel(L"");
}

TEST_F(RemoteManager, PairsABluetoothPad) {
  std::vector<std::wstring> lines;
  int events = 0;
  const FConnection logging = appGetLog()->Logged.Connect(
      [&](const FString&, const FString& line) { lines.emplace_back(line.View()); });
  const FConnection posting =
      GRoot.GetInputDeviceManager()->Posted.Connect([&](const FEvent& event) {
        const auto* game = event.As<FGameEvent>();
        if (game && game->Name == L"Bluetooth") ++events;
      });
  const auto answer = [](const wchar_t* command) {
    return std::wstring(manager().GetRemoteBluetoothZviooEvent(command).View());
  };
  const auto report = [](int code, std::initializer_list<const wchar_t*> values) {
    SRemoteBluetoothEvent event;
    event.code = code;
    for (const wchar_t* value : values) event.values.Add(value);
    manager().OnBluetoothEventFromJava(event);
  };

  EXPECT_EQ(answer(L"GetPlayerID"), L"-1");
  EXPECT_EQ(answer(L"CheckPair"), L"0");
  report(SRemoteBluetoothEvent::kInquiry, {L"11:22", L"33:44"});
  EXPECT_EQ(answer(L"checkpair"), L"1");
  EXPECT_EQ(answer(L"StartToPair"), L"0");
  report(SRemoteBluetoothEvent::kSearch, {L"55:66"});
  EXPECT_EQ(answer(L"StartToPair"), L"1");
  EXPECT_EQ(answer(L"PairedValue"), L"0");
  report(SRemoteBluetoothEvent::kPairSuccess, {L"33:44"});
  EXPECT_EQ(answer(L"PairedValue"), L"1");
  EXPECT_EQ(answer(L"ConnectFromPair"), L"1");
  EXPECT_EQ(answer(L"RemovePair"), L"1");
  EXPECT_THAT(lines,
              testing::Contains(
                  L"[QZB] GetRemoteBluetoothZviooEvent RemovePair mConnectingDeviceMac: 33:44"));
  for (const wchar_t* emptied : {L"CheckPair", L"SearchValue", L"PairedValue"})
    EXPECT_EQ(answer(emptied), L"0") << emptied;
  EXPECT_EQ(answer(L"Pair"), L"-1");

  for (int expected = 1; expected <= 4; ++expected) {
    tick();
    EXPECT_EQ(events, std::min(expected, 3)) << "one a tick";
  }
}

}  // namespace
}  // namespace test
