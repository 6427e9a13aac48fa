#include "PluginTest.h"
#include "inputhub/InputText.h"
#include "inputhub/RemoteManager.h"
#include "support/Hex.h"

namespace test {
namespace {

using namespace Corvane;
using testing::ElementsAre;
using testing::HasSubstr;

using InputManager = PluginTest;
using BrandController = PluginTest;

TEST_F(InputManager, HasDefaultsAndNoInputBeforePluginsAreLoaded) {
  EXPECT_NE(GFRemoteManager, nullptr);
  EXPECT_EQ(GInputManager.GetJoystickType(), 3);
  EXPECT_EQ(GInputManager.GetMobileType(), 25);
  EXPECT_EQ(GInputManager.GetSensorstickType(), 20);
  tick();
  for (const int player : {-1, 0, 7}) {
    EXPECT_EQ(GInputManager.FindPluginByIndex(player), nullptr);
    EXPECT_TRUE(fetch(player).IsEmpty());
    EXPECT_EQ(status(player), 1);
    EXPECT_EQ(GInputManager.TickDeviceConnectedModel(player, eMobileModel{5}), 0);
  }
  GInputManager.WriteConnectHistory(L"no file yet");
  EXPECT_TRUE(is_empty(folder_.path()));

  GInputManager.ExitInputManager();
  EXPECT_EQ(GFRemoteManager, nullptr);
}

TEST_F(InputManager, WritesTheDefaultConfigurationAndLoadsWhatItLists) {
  EXPECT_EQ(GInputManager.LoadPlugins(), 0);
  EXPECT_EQ(outline(configFile()),
            "Root(Plugins(Plugin[ID=25][MutexType=1] Plugin[ID=26][MutexType=2] "
            "Plugin[ID=3][MutexType=3]) ConnectHistory GameConnect(Dev1P Dev2P))");
  EXPECT_STREQ(GInputManager.FindPluginByDeviceName(kDeviceNolvia)->GetPluginName(),
               L"NolviaPlugin");
  EXPECT_STREQ(GInputManager.FindPluginByDeviceName(kDeviceZii)->GetPluginName(),
               L"HidZiiPluginEx2");
  for (const int refused : {25, 26, 28})
    EXPECT_EQ(GInputManager.LoadPlugin(EDeviceName(refused)), 0);
  EXPECT_EQ(GInputManager.GetMutexType(kDevicePhone), -1);
  EXPECT_EQ(GInputManager.LoadPlugin(kDevicePhone), 1);
}

TEST_F(InputManager, ReadsTheConfigurationUpToTheFirstMissingSection) {
  const std::string plugins =
      "<Plugins><PLUGIN ID='9' MutexType='4'/><Other ID='25'/>"
      "<plugin ID='14' MutexType='4'/><Plugin ID='x'/></Plugins>";
  const std::string history =
      "<ConnectHistory><PluginWIFI Description='" + std::string(300, 'p') + "'/></ConnectHistory>";
  const std::string players =
      "<GameConnect><dev1p ID='14' Description='pad'/>"
      "<Dev2P ID='' Description='ignored'/></GameConnect>";
  const DeviceConfigXML& config = *GInputManager.GetDeviceConfigXML();
  const auto sizesAfterReading = [&](const std::string& sections) {
    writeFile(configFile(), "<Root>" + sections + "</Root>");
    restart();
    GInputManager.LoadPlugins();
    return std::vector{config.Plugins.Num(), config.ConnectHistory.Num(), config.GameConnect.Num()};
  };
  EXPECT_THAT(sizesAfterReading(history + players), ElementsAre(0, 0, 0));
  EXPECT_THAT(sizesAfterReading(plugins + players), ElementsAre(3, 0, 0));
  ASSERT_THAT(sizesAfterReading(plugins + history + players), ElementsAre(3, 1, 2));

  EXPECT_NE(GInputManager.FindPluginByDeviceName(kDevicePhone), nullptr);
  EXPECT_EQ(GInputManager.FindPluginByDeviceName(kDeviceFlyDigi), nullptr) << "same mutex type";
  EXPECT_EQ(config.ConnectHistory[0].Description, std::wstring(259, L'p'));
  EXPECT_STREQ(config.GameConnect[0].Description, L"pad");
  EXPECT_STREQ(config.GameConnect[1].Description, L"");
  EXPECT_EQ(GInputManager.GetLastDeviceType(), GInputManager.GetJoystickType());
}

TEST_F(InputManager, KeepsTheHistoryInStepWithItsFile) {
  GInputManager.LoadPlugins();
  for (const wchar_t* text : {L"Ann's <phone>", L"Bob", L"Bob"})
    GInputManager.WriteConnectHistory(text);
  EXPECT_THAT(outline(configFile()),
              HasSubstr("ConnectHistory(PluginWIFI[Description=Ann's <phone>] "
                        "PluginWIFI[Description=Bob])"));

  GInputManager.DeleteConnectHistory(L"Bob");
  EXPECT_EQ(GInputManager.GetDeviceConfigXML()->ConnectHistory.Num(), 1);
  EXPECT_THAT(readFile(configFile()), Not(HasSubstr("Bob")));
  GInputManager.WriteConnectHistory(L"Bob");
  EXPECT_THAT(readFile(configFile()), HasSubstr("Bob"));
}

TEST_F(InputManager, ForgetsAPhoneInTheFileWhateverItsCaseAndInMemoryOnlyAsItIsGiven) {
  const auto history = [] {
    std::vector<std::wstring> texts;
    for (const DeviceConnectHistory& entry : GInputManager.GetDeviceConfigXML()->ConnectHistory)
      texts.emplace_back(entry.Description);
    return texts;
  };
  const struct {
    const wchar_t* forgotten;
    std::vector<std::wstring> kept;
  } cases[] = {
      {L"bob", {L"Bob", L"Bob", L"Ann"}},
      {L"Bob", {L"bob", L"Ann"}},
      {L"BOB", {L"Bob", L"bob", L"Bob", L"Ann"}},
  };
  for (const auto& [forgotten, kept] : cases) {
    writeFile(configFile(),
              "<Root><Plugins/><ConnectHistory><PluginWIFI Description='Bob'/>"
              "<PluginWIFI Description='bob'/><PluginWIFI Description='Bob'/>"
              "<PluginWIFI Description='Ann'/></ConnectHistory><GameConnect/></Root>");
    restart();
    GInputManager.LoadPlugins();
    GInputManager.DeleteConnectHistory(forgotten);
    EXPECT_EQ(history(), kept) << forgotten;
    EXPECT_THAT(outline(configFile()), HasSubstr("ConnectHistory(PluginWIFI[Description=Ann])"));
  }
}

TEST_F(InputManager, KeepsTheClientValuesInAFileOfTheirOwn) {
  const auto file = folder_ / "Lobby" / "ClientDeviceConfig.xml";
  GInputManager.SetSpecialNeedDeviceType(kDeviceCyWee);
  GInputManager.SetIsClientType(7);
  GInputManager.ReadClientDeviceConfigXml();
  EXPECT_FALSE(exists(file));
  GInputManager.WriteClientDeviceConfigXml();
  EXPECT_EQ(outline(file), "Root(ConnectHistory(Plugin[ID=15][LastType=7]))");

  restart();
  GInputManager.ReadClientDeviceConfigXml();
  EXPECT_EQ(GInputManager.GetSpecialNeedDeviceType(), kDeviceCyWee);
  EXPECT_EQ(GInputManager.GetClientType(), 7);

  writeFile(file, "<Root><ConnectHistory/></Root>");
  GInputManager.ReadClientDeviceConfigXml();
  EXPECT_EQ(GInputManager.GetClientType(), 0);
}

TEST_F(BrandController, TwoBecomeThePlayersAreRememberedAndTimeOut) {
  GInputManager.LoadPlugins();
  push({key(0, 1, 1)});
  tick();
  EXPECT_EQ(holder(0), L"NolviaCtl Device - 1");
  EXPECT_EQ(holder(1), L"") << "the first player's device is not free";
  EXPECT_EQ(GInputManager.GetLastDeviceType(), kDeviceNolvia);
  EXPECT_THAT(GInputManager.GetConnectedPlugins(), ElementsAre(kDeviceNolvia));
  push({key(1, 1, 1)});
  tick();
  EXPECT_THAT(outline(configFile()),
              HasSubstr("GameConnect(Dev1P[ID=25][Description=NolviaCtl Device - 1] "
                        "Dev2P[ID=25][Description=NolviaCtl Device - 2])"));

  restart();
  GInputManager.LoadPlugins();
  push({key(0, 1, 1), key(1, 1, 1)});
  GInputManager.ProcessAutoConnect();
  EXPECT_EQ(holder(0), L"NolviaCtl Device - 1");
  EXPECT_EQ(holder(1), L"NolviaCtl Device - 2");

  tick(50);
  EXPECT_EQ(status(1), 4);
  tick();
  EXPECT_EQ(status(1), 2);
  tick();
  EXPECT_EQ(holder(0), L"");
  EXPECT_STREQ(GInputManager.GetDeviceSeqs(1).Identity.Name, L"Invalid Slot");
}

TEST_F(BrandController, KeyChangesWaitFiftyTicksForTheHostAtAnyAge) {
  IInputPlugin& plugin = load({kDeviceNolvia});
  const auto tickWhileMoving = [&](int count) {
    for (int i = 0; i < count; ++i) {
      plugin.OnReadData(0.0f, 0.0f, 9.8f);
      tick();
    }
  };
  tickWhileMoving(200);
  push({key(0, 3, 0x107), key(0, 3, 0)});
  tickWhileMoving(50);
  TArray<DEVICEINPUT> samples = {{}, {}, {}};
  plugin.GetDeviceInput(0, samples);
  ASSERT_EQ(samples.Num(), 2);
  EXPECT_EQ(pressed(samples[0]), (Pressed{{6, 7}}));
  EXPECT_EQ(pressed(samples[1]), Pressed{});

  push({key(0, 3, 1), key(0, 3, 0)});
  tickWhileMoving(51);
  EXPECT_EQ(fetch().Num(), 1);
}

TEST_F(BrandController, MapsKeysAndMotion) {
  IInputPlugin& plugin = load({kDeviceNolvia});
  for (int code = 1; code <= 12; ++code) push({key(0, code, code)});
  push({key(4, 1, 0), {1, 0, 0, 0, 0, {1, 2, -5}}, key(0, 13, 1), key(0, 1, 0)});
  tick();
  const DEVICEINPUT sample = fetch().Last();
  EXPECT_EQ(
      pressed(sample),
      (Pressed{
          {0, 1}, {1, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 6}, {14, 7}, {10, 10}, {4, 11}, {5, 12}}));
  EXPECT_THAT(sample, accelerates(2, -1, 4));
  EXPECT_EQ(sample.SourceDevice, 25);

  plugin.OnReadData(49.0f, 9.8f, 19.6f);
  EXPECT_THAT(fetch(), ElementsAre(accelerates(-4, -1, 2)));
  EXPECT_EQ(plugin.GetDeviceStatus(Identity(L"NOLVIACTL DEVICE - 1")), 1);
}

TEST_F(BrandController, AnswersWithTheInterfaceDefaults) {
  IInputPlugin& plugin = load({kDeviceNolvia});
  Identity controller(L"NolviaCtl Device - 1");
  // Hosts compare with the 32-bit value, also where unsigned long is wider.
  EXPECT_EQ(plugin.GetHardwareVersion(controller), 0xFFFFFFFFul);
  EXPECT_EQ(plugin.ProcessCommand(L"any", L""), 1);
  EXPECT_EQ(plugin.SendUserData(controller, 0, nullptr, 0), 0);
  EXPECT_EQ(plugin.IsPluginBusy(), 0);

  // A buffer too short for the 32-bit zero gets only what fits.
  for (const auto& [size, expected] :
       {std::pair(5, "00 00 00 00 55"), std::pair(2, "00 00 33 44 55")}) {
    Bytes buffer = fromHex("11 22 33 44 55");
    plugin.GetLocalAddr(buffer.data(), size);
    EXPECT_EQ(toHex(buffer), expected);
  }
}

TEST(InputText, BluetoothAddressesComeBackReversed) {
  Bytes address = fromHex("01 02 03 04 05 FE");
  tagDEVICEIDENTITY identity{};
  appBthAddrToDeviceIdentity(address.data(), identity);
  EXPECT_STREQ(identity.Name, L"Bluetooth-01:02:03:04:05:fe");

  const auto addressOf = [&](const wchar_t* name) {
    appDeviceIdentityToBthAddr(Identity(name), address.data());
    return toHex(address);
  };
  EXPECT_EQ(addressOf(identity.Name), "FE 05 04 03 02 01");
  EXPECT_EQ(addressOf(L"Bluetooth-0a:0b"), "00 00 00 00 0B 0A");
  EXPECT_EQ(addressOf(L"Wifi Device - 1"), "00 00 00 00 00 00");
}

TEST(InputText, ConversionsCountBytesAndAlwaysTerminate) {
  constexpr int kUnit = sizeof(wchar_t);
  wchar_t wide[4];
  EXPECT_EQ(appInputAnsiToUnicode(nullptr, "phone", 0), 6 * kUnit);
  EXPECT_EQ(appInputAnsiToUnicode(wide, "phone", kUnit - 1), 0);
  EXPECT_EQ(appInputAnsiToUnicode(wide, "phone", sizeof wide), 4 * kUnit);
  EXPECT_STREQ(wide, L"pho");

  char narrow[4];
  EXPECT_EQ(appInputUnicodeToAnsi(nullptr, L"phone", 0), 6);
  EXPECT_EQ(appInputUnicodeToAnsi(narrow, L"phone", 0), 0);
  EXPECT_EQ(appInputUnicodeToAnsi(narrow, L"phone", sizeof narrow), 4);
  EXPECT_STREQ(narrow, "pho");
}

}  // namespace
}  // namespace test
