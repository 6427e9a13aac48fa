#include <chrono>

#include "PluginTest.h"
#include "corvane/Log.h"
#include "inputhub/HidPlugins.h"
#include "platform/Environment.h"
#include "platform/Text.h"
#include "support/Hex.h"
#include "support/Wait.h"

namespace test {
namespace {

using namespace Corvane;
using namespace std::chrono_literals;
using standin::Report;
using standin::SimulatedDevice;
using testing::ElementsAre;

constexpr std::string_view kKey = "abcdefghijklmnopqrstuvwxyz!";
constexpr std::size_t kReportSize = 32;

constexpr standin::DeviceModel padOnInterface(unsigned number) {
  return {0x0079, 0x0103, 0, kReportSize, kReportSize, 0, number};
}

Report scrambled(Report report) {
  for (std::size_t i = 1; i < report.size() && i <= kKey.size(); ++i) report[i] ^= kKey[i - 1];
  return report;
}

class Zii : public PluginTest {
 protected:
  Zii() { platform::setEnvironment("ZII_REPORT_KEY", std::string(kKey)); }
  ~Zii() override { platform::setEnvironment("ZII_REPORT_KEY", std::nullopt); }

  static void tell(SimulatedDevice& pad, const char* plain) {
    deliver(pad, scrambled(fromHex(plain)));
  }

  /// Only a reply's header is scrambled.
  static void reply(SimulatedDevice& pad, std::uint8_t item, const char* data) {
    Report report = scrambled({0, 0x21, item});
    for (const std::uint8_t byte : fromHex(data)) report.push_back(byte);
    deliver(pad, report);
  }

  static void makeReady(SimulatedDevice& pad) {
    tell(pad, "00 20 00 00 08 FF");
    reply(pad, 0x92, "01 02 03 04 05 06");
    reply(pad, 0xA1, "10 11 12 13 14 15 16 17");
    reply(pad, 0x91, "20 21 22 23 24 25 26 27");
  }

  /// Takes the pad's commands, in plain and without their filling. Keep-alives are only counted.
  std::vector<std::string> commands(SimulatedDevice& pad) {
    std::vector<std::string> texts;
    for (const Report& written : pad.takeWritten()) {
      EXPECT_EQ(written.size(), kReportSize);
      Report plain = scrambled(written);
      while (plain.back() == 0) plain.pop_back();
      if (plain.size() == 2 && plain[1] == 24) {
        ++keepAlives_;
      } else if (texts.empty() ||
                 texts.back() != toHex(plain)) {  // A slow reply is asked for again.
        texts.push_back(toHex(plain));
      }
    }
    return texts;
  }

  int keepAlives_ = 0;
};

TEST_F(Zii, BecomesReadyOnlyAfterBothHalvesOfItsBlock) {
  SimulatedDevice pad(padOnInterface(0));
  IInputPlugin& plugin = load({kDeviceZii});
  Identity name(L"Zii Device - 1");
  Bytes block(20);
  int size = 20;

  tell(pad, "00 20 00 00 00 FF");
  EXPECT_THAT(commands(pad), ElementsAre("01 12 01 30"));
  tell(pad, "00 20 00 00 08 FF");
  reply(pad, 0x92, "01 02 03 04 05 06");
  reply(pad, 0xA1, "10 11 12 13 14 15 16 17");
  reply(pad, 0x91, "20 21 22 23 24 25 26");
  EXPECT_THAT(commands(pad), ElementsAre("01 17 92", "01 17 A1", "01 17 91"));
  EXPECT_EQ(plugin.GetDeviceStatus(name), 2);
  EXPECT_EQ(plugin.GetDeviceData16(0, block.data(), &size), 16);
  EXPECT_EQ(size, 20);

  reply(pad, 0x91, "20 21 22 23 24 25 26 27");
  EXPECT_EQ(plugin.GetDeviceStatus(name), 4);
  EXPECT_EQ(plugin.GetDeviceData16ByName(L"zii device - 1", block.data(), &size), 16);
  EXPECT_EQ(toHex(block.data(), size), "10 11 12 13 14 15 16 17 20 21 22 23 24 25 26 27");
  size = 4;
  EXPECT_EQ(plugin.GetDeviceData6ByName(L"Zii Device - 2", block.data(), &size), 6);
  EXPECT_EQ(toHex(block.data(), size), "01 02 03 04");
  EXPECT_EQ(plugin.GetDeviceData6(4, block.data(), &size), 0);
  EXPECT_EQ(size, 0);

  tell(pad, "00 20 00 00 00 FF");
  tell(pad, "00 20 00 00 08 FF");
  EXPECT_EQ(plugin.GetDeviceStatus(name), 2) << "a pad that was off sends its block anew";
}

TEST_F(Zii, QueuesSamplesWithoutTheExtensionAndTheLevel) {
  SimulatedDevice pad(padOnInterface(0));
  IInputPlugin& plugin = load({kDeviceZii});
  makeReady(pad);
  tick();
  const auto current = [&] {
    DEVICEINPUT sample;
    plugin.GetCurrentInputByIdentity(Identity(L"Zii Device - 1"), &sample);
    return sample;
  };

  tell(pad, "00 20 00 00 08 C8");
  for (const char* cutShort : {"00", "00 20 00 00 00", "00 30 00 00 FF FF 80 80"})
    tell(pad, cutShort);
  tell(pad, "00 31 80 00 55 8A A0 A0 00 00 00 C0 00 A0 60 90 02");
  const TArray<DEVICEINPUT> samples = fetch();
  ASSERT_THAT(samples, ElementsAre(accelerates(1, -1, -4)));
  Pressed buttons = {{0, 0x08}, {2, 0x02}, {4, 0x10}, {6, 0x01}, {9, 0x04}, {10, 0x80}, {15, 0x40}};
  EXPECT_EQ(pressed(samples[0]), buttons);
  EXPECT_EQ(samples[0].ExtendedValid + samples[0].DeviceLevel, 0);

  const DEVICEINPUT full = current();
  buttons[11] = 0x02;
  EXPECT_EQ(pressed(full), buttons);
  EXPECT_THAT((std::vector{full.Axis2X, full.Axis2Y, full.Axis3X, full.Axis3Y, full.Axis3Z}),
              ElementsAre(0.5, -1, 1, -1, 0.5));
  EXPECT_EQ(full.SampleLevel, 2);
  EXPECT_EQ(full.DeviceLevel, 47);

  tell(pad, "00 20 00 00 0A C8");
  tell(pad, "00 30 00 00 2A 15 80 80 80 00 00 C0 00 A0 60 90");
  EXPECT_EQ(pressed(current()),
            (Pressed{{1, 0x04}, {3, 0x01}, {5, 0x10}, {7, 0x02}, {8, 0x08}, {14, 0x20}}));
  EXPECT_EQ(current().ExtendedFlag, 0) << "too short for the extension";
  tell(pad, "00 30 00 00 00 00 80 80 80 00 00 C0 00 A0 60 90 01");
  EXPECT_EQ(pressed(current()), (Pressed{{12, 0x01}}));
}

TEST_F(Zii, RumblesIsKeptAliveAndIsStopped) {
  SimulatedDevice pad(padOnInterface(0));
  const auto opened = std::chrono::steady_clock::now();
  load({kDeviceZii});
  makeReady(pad);
  tick();
  commands(pad);

  GInputManager.RumbleDevice(0, 50);
  GInputManager.RumbleDevice(0, 0);
  EXPECT_THAT(commands(pad), ElementsAre("01 11 0D", "01 11 0C"));

  std::vector<std::string> sent;
  const auto started = std::chrono::steady_clock::now();
  GInputManager.RumbleAsyncDevice(0, 200);
  waitUntil([&] {
    for (const std::string& command : commands(pad)) sent.push_back(command);
    return sent.size() >= 2;
  });
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
  EXPECT_THAT(sent, ElementsAre("01 11 0D", "01 11 0C"));

  EXPECT_TRUE(waitUntil([&] { return commands(pad), keepAlives_ >= 2; }));
  EXPECT_GE(std::chrono::steady_clock::now() - opened, 1s);

  GInputManager.RumbleAsyncDevice(0, 0xFFFFFFFF);
  GInputManager.UnLoadPlugins();
  EXPECT_THAT(commands(pad), ElementsAre("01 11 0D", "01 11 0C", "01 12 00 30"));
}

TEST_F(Zii, NumbersPadsByPathAndClosesOnlyTheRemovedOne) {
  SimulatedDevice second(padOnInterface(1));
  SimulatedDevice first(padOnInterface(0));
  auto& plugin = static_cast<FHidZiiEx2Plugin&>(load({kDeviceZii}));
  tell(second, "00 20 00 00 08 FF");
  EXPECT_THAT(commands(second), ElementsAre("02 12 01 30", "02 17 A1"));
  EXPECT_EQ(plugin.PlayerFromDevicePath(first.path().substr(0, 30).c_str()), -1);

  second.unplug();
  announce(platform::kDeviceRemoveComplete, second);
  EXPECT_EQ(second.openHandles(), 0);
  EXPECT_EQ(first.openHandles(), 1);
}

TEST_F(Zii, NumbersArrivingPadsInTurn) {
  load({kDeviceZii});
  SimulatedDevice one({0x0E8F, 0x3099, 0, kReportSize, kReportSize});
  SimulatedDevice other(padOnInterface(0));
  GInputManager.DeviceChangeMessage(platform::kDeviceArrival, 0);
  std::vector<std::string> starts;
  for (SimulatedDevice* pad : {&one, &other}) {
    tell(*pad, "00");
    starts.push_back(commands(*pad).at(0));
  }
  EXPECT_THAT(starts, testing::UnorderedElementsAre("01 12 01 30", "02 12 01 30"));
}

TEST_F(Zii, AMalformedKeyIsLoggedAndOpensNothing) {
  const SimulatedDevice pad(padOnInterface(0));
  appGetLog()->SetFile(platform::fromPath(folder_ / "log"));
  platform::setEnvironment("ZII_REPORT_KEY", "too short");
  load({kDeviceZii});
  appGetLog()->SetFile({});
  EXPECT_THAT(readFile(folder_ / "log"), testing::HasSubstr("ZII_REPORT_KEY must be 27"));
  EXPECT_EQ(pad.openHandles(), 0);

  platform::setEnvironment("ZII_REPORT_KEY", std::nullopt);
  restart();
  load({kDeviceZii});
  EXPECT_EQ(pad.openHandles(), 1);
}

}  // namespace
}  // namespace test
