#include <random>

#include "PluginTest.h"
#include "inputhub/UdpBroadcast.h"
#include "platform/Text.h"
#include "support/Hex.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace test {
namespace {

namespace net = platform::net;
using namespace Corvane;
using testing::ElementsAre;

/// The app's end of the link. Its port is fixed, so each takes a loopback address of its own.
class PhoneApp {
 public:
  PhoneApp() {
    std::random_device random;
    const auto byte = [&] { return static_cast<std::uint8_t>(1 + random() % 254); };
    const net::Ipv4Address host{127, byte(), byte(), byte()};
    EXPECT_EQ(net::bind(listener_.get(), {host, 5959}), 0);
    address_ = platform::fromUtf8(host.toString());
  }

  const wchar_t* address() const { return address_.c_str(); }
  void listen() { net::listen(listener_.get(), 4); }

  /// Takes the plug-in's call, and gives the frames that it opens with.
  std::string answer() {
    if (net::waitReadable(listener_.get(), 60'000) != 1) return "no call";
    link_.reset(net::accept(listener_.get()));
    net::setOption(link_.get(), net::Option::kNoDelay, 1);
    const std::string frames = receiveUpTo(link_, 9);
    return toHex(frames.data(), frames.size());
  }

  void send(const Bytes& bytes) { sendAll(link_, std::string(bytes.begin(), bytes.end())); }
  void hangUp() { link_.reset(); }
  bool wasDropped() { return receiveUpTo(link_, 1).empty(); }

 private:
  net::UniqueSocket listener_{net::openTcp()};
  net::UniqueSocket link_;
  std::wstring address_;
};

class Phone : public PluginTest {
 protected:
  void connect() {
    app_.listen();
    ASSERT_EQ(GInputManager.ConnectDevice(kDevicePhone, app_.address()), 1);
    ASSERT_EQ(app_.answer(), "2B 2B 02 00 2B 2B 05 01 01");
  }

  /// Ticks until the latest sample has these buttons.
  static bool tickUntilPressed(const Pressed& buttons) {
    return waitUntil([&] {
      tick();
      DEVICEINPUT sample{};
      GInputManager.FindPluginByDeviceName(kDevicePhone)->GetCurrentInput(0, &sample);
      return pressed(sample) == buttons;
    });
  }

  PhoneApp app_;
};

TEST_F(Phone, DecodesFramesThatComeAByteAtATimeAmongJunk) {
  load({kDevicePhone});
  connect();
  const Bytes stream = fromHex(
      "00 2B 01 2B 2B A0 03  2B 2B 06 07 FF 00 00 00 00 00 00 00"  // a block that looks like a
                                                                   // sample
      "2B 2B 06 07  7E 00 00 00 A1 64 00"
      "2B 2B 06 06  FF 00 00 00 00 00"  // too short
      "2B 2B 09 02  2B 2B"
      "2B 2B 06 08  81 00 00 00 A0 5F C0 2B");
  for (const std::uint8_t byte : stream) {
    app_.send({byte});
    tick();
  }
  ASSERT_TRUE(tickUntilPressed({{0, 0x01}, {2, 0x80}}));

  const TArray<DEVICEINPUT> samples = fetch();
  ASSERT_THAT(samples, ElementsAre(accelerates(1.0634765625f, -0.875f, -4),
                                   accelerates(1, -1.0634765625f, 4)));
  EXPECT_EQ(pressed(samples[0]),
            (Pressed{{1, 0x02}, {6, 0x20}, {7, 0x40}, {8, 0x08}, {9, 0x10}, {10, 0x04}}));
  EXPECT_EQ(samples[0].InputKind, 13);
  EXPECT_EQ(samples[0].SourceDevice, 9);
}

TEST_F(Phone, IsDroppedAfter300SilentTicksOrWhenItHangsUp) {
  load({kDevicePhone});
  connect();
  app_.send(fromHex("2B 2B 06 07 01 00 00 00 80 80 80"));
  ASSERT_TRUE(tickUntilPressed({{0, 1}}));
  tick(299);
  EXPECT_EQ(status(), 4);
  tick();
  EXPECT_EQ(status(), 1);
  EXPECT_TRUE(app_.wasDropped());
  tick();
  EXPECT_EQ(holder(0), L"");

  connect();
  app_.hangUp();
  int ticks = 0;
  waitUntil([&] { return tick(), ++ticks, holder(0).empty(); });
  EXPECT_LT(ticks, 300);
}

TEST_F(Phone, IsCalledAgainAfterARestart) {
  load({kDevicePhone});
  connect();
  restart();
  EXPECT_TRUE(app_.wasDropped());

  GInputManager.LoadPlugins();
  GInputManager.SetNeedDeviceType(kDevicePhone);
  GInputManager.SetConnectFromService(1);
  tick();
  EXPECT_EQ(holder(0), L"");
  GInputManager.SetConnectFromService(0);
  tick();
  EXPECT_EQ(holder(0), app_.address());
  EXPECT_EQ(app_.answer(), "2B 2B 02 00 2B 2B 05 01 01");

  GInputManager.DisConnectDevice(GInputManager.GetDeviceSeqs(0).Identity);
  EXPECT_TRUE(app_.wasDropped());
  EXPECT_EQ(holder(0), L"");
}

TEST_F(Phone, StaysForgottenWhenThePluginsAreLoadedAgain) {
  const auto configure = [&](const std::string& firstPlayer) {
    writeFile(configFile(),
              "<Root><Plugins><Plugin ID='9' MutexType='9'/><Plugin ID='25' MutexType='1'/>"
              "<Plugin ID='3' MutexType='3'/></Plugins><ConnectHistory>"
              "<PluginWIFI Description='first'/></ConnectHistory><GameConnect>" +
                  firstPlayer + "<Dev2P/></GameConnect></Root>");
  };
  const DeviceConfigXML& config = *GInputManager.GetDeviceConfigXML();
  const auto sizes = [&] {
    return std::vector{config.Plugins.Num(), config.ConnectHistory.Num(), config.GameConnect.Num()};
  };
  app_.listen();
  configure("<Dev1P ID='9' Description='" + platform::toUtf8(app_.address()) + "'/>");
  const auto loadAndTick = [] {
    GInputManager.LoadPlugins();
    GInputManager.SetNeedDeviceType(kDevicePhone);
    tick();
  };
  loadAndTick();
  EXPECT_EQ(holder(0), app_.address());
  EXPECT_EQ(app_.answer(), "2B 2B 02 00 2B 2B 05 01 01");
  EXPECT_THAT(sizes(), ElementsAre(3, 1, 2));

  // The user forgets the phone while the host is closed, as it were.
  GInputManager.UnLoadPlugins();
  GInputManager.ExitInputManager();
  configure("<Dev1P/>");
  GInputManager.InitInputManager();
  loadAndTick();
  EXPECT_THAT(sizes(), ElementsAre(3, 1, 2));
  EXPECT_EQ(holder(0), L"");
  EXPECT_THAT(outline(configFile()), testing::HasSubstr("GameConnect(Dev1P Dev2P)"));
}

TEST_F(Phone, DisplacesADeviceWhosePluginWasLoadedLater) {
  standin::SimulatedDevice pad({0x7545, 0x2890, 0, 8, 0});
  load({kDevicePhone, kDeviceYaoJia});
  ASSERT_EQ(GInputManager.ConnectDevice(kDeviceYaoJia, Identity(L"YaoJia Device - 1"), 0), 1);
  connect();
  EXPECT_EQ(holder(0), app_.address());
  EXPECT_EQ(holder(1), L"YaoJia Device - 1");
  EXPECT_EQ(GInputManager.ConnectDevice(kDevicePhone, app_.address()), 0) << "nobody is free";
}

TEST_F(Phone, OtherwiseIsSecondPlayerUntilTheNextTick) {
  load({kDeviceNolvia, kDevicePhone});
  push({key(0, 1, 1)});
  tick();
  app_.listen();
  ASSERT_EQ(GInputManager.ConnectDevice(kDevicePhone, app_.address()), 1);
  EXPECT_EQ(app_.answer(), "2B 2B 02 00 2B 2B 05 01 02");
  EXPECT_EQ(holder(1), app_.address());

  push({key(1, 1, 1)});
  tick();
  EXPECT_EQ(holder(1), L"NolviaCtl Device - 2");
  EXPECT_TRUE(app_.wasDropped());
}

TEST_F(Phone, ReportsWhyACallFailed) {
  IInputPlugin& plugin = load({kDevicePhone});
  EXPECT_EQ(GInputManager.ConnectDevice(kDeviceFlyDigi, app_.address()), 0);
  for (const wchar_t* text : {L"", L"Invalid Slot", static_cast<const wchar_t*>(nullptr)}) {
    EXPECT_EQ(GInputManager.ConnectDevice(kDevicePhone, text), 0);
  }
  EXPECT_EQ(plugin.GetPluginError(), 0);

  EXPECT_EQ(GInputManager.ConnectDevice(kDevicePhone, L"no address"), 0);
  EXPECT_EQ(plugin.GetPluginError(), net::kInvalidArgument);
  EXPECT_EQ(GInputManager.ConnectDevice(kDevicePhone, app_.address()), 0);
  EXPECT_EQ(plugin.GetPluginError(), 110);
  EXPECT_EQ(holder(0), L"");
}

TEST_F(Phone, BroadcastMayBeReleasedAtAnyTime) {
  FUdpBroadcast broadcast;
  wchar_t text[kDeviceTextCapacity];
  broadcast.Release();
  EXPECT_EQ(broadcast.Recv(text, text), 0);
  ASSERT_EQ(broadcast.Init(), 1);
  EXPECT_EQ(broadcast.Recv(text, text), 0);
  broadcast.Release();

  const net::UniqueSocket sameNumber(net::openUdp());
  broadcast.Release();
  EXPECT_EQ(net::bind(sameNumber.get(), {net::kLoopbackAddress, 0}), 0);
}

}  // namespace
}  // namespace test
