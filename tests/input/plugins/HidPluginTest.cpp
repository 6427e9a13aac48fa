#include "inputhub/HidPlugins.h"

#include "PluginTest.h"
#include "support/Wait.h"

namespace test {
namespace {

using namespace Corvane;
using platform::kDeviceArrival;
using platform::kDeviceRemoveComplete;
using standin::Report;
using standin::SimulatedDevice;
using testing::ElementsAre;
using testing::IsEmpty;

using CyWee = PluginTest;
using FlyDigi = PluginTest;
using YaoJia = PluginTest;

constexpr standin::DeviceModel kCyWee = {0xFFFF, 0x0006, 0, 49, 5};
constexpr standin::DeviceModel kFlyDigi = {0x2890, 0x7545, 0, 18, 8};
constexpr standin::DeviceModel kYaoJia = {0x7545, 0x2890, 0, 8, 0};

Report cyWeeReport(std::map<int, int> bytes = {}) {
  bytes.insert({{0, 'C'}, {1, 'W'}, {2, 1}, {3, 'A'}});
  return makeReport(49, bytes);
}

Report withoutLastByte(Report report) {
  report.pop_back();
  return report;
}

std::vector<std::wstring> slotNames(IInputPlugin& plugin) {
  tagDEVICEINPUTSEQ records[4];
  plugin.FillDeviceSeqs(records);
  std::vector<std::wstring> names;
  for (const auto& record : records) names.push_back(record.Connected ? record.Identity.Name : L"");
  return names;
}

TEST_F(CyWee, IsStartedDecodedAndStopped) {
  auto& plugin = static_cast<FHidCyWeeWin32Plugin&>(load({kDeviceCyWee}));
  SimulatedDevice withoutOutput({0xFFFF, 0x0006, 0, 49, 0});
  SimulatedDevice pad(kCyWee);
  announce(kDeviceArrival, pad);
  EXPECT_THAT(takeCommands(pad, 2), ElementsAre("04 01 00 00 00", "03 01 00 00 00"));
  EXPECT_EQ(withoutOutput.openHandles(), 0);

  deliver(pad, cyWeeReport({{3, 'B'}}));
  deliver(pad, withoutLastByte(cyWeeReport()));
  EXPECT_EQ(plugin.GetDeviceStatus(Identity(L"CYWEE DEVICE - 1")), 2);

  deliver(pad, cyWeeReport({{4, 0x1F},
                            {5, 0x90},
                            {6, 0x04},
                            {7, 0x1A},
                            {8, 0x09},
                            {9, 0xF6},
                            {47, 0x07},
                            {48, 0x29}}));
  deliver(pad, cyWeeReport({{48, 0xD1}}));
  tick(3);
  ASSERT_EQ(holder(0), L"CyWee Device - 1");
  const TArray<DEVICEINPUT> samples = fetch();
  ASSERT_THAT(samples, ElementsAre(accelerates(-6, 1, 0.5f), accelerates(2.08f, 2.05f, -2.05f)));
  EXPECT_EQ(pressed(samples[0]), (Pressed{{0, 0x04}, {6, 0x20}, {8, 0x08}, {10, 0x02}}));
  EXPECT_EQ(pressed(samples[1]), (Pressed{{0, 0x80}, {1, 0x01}, {7, 0x40}, {9, 0x10}}));
  EXPECT_EQ(samples[0].SourceDevice, 15);
  EXPECT_EQ(samples[0].SampleLevel, 1);
  EXPECT_EQ(samples[0].FromHid, 1);

  for (const int mode : {2, 4}) plugin.SetDeviceMode(0, mode);
  EXPECT_THAT(takeCommands(pad, 2), ElementsAre("04 01 00 00 00", "03 00 00 00 00"));
  GInputManager.UnLoadPlugins();
  EXPECT_THAT(takeCommands(pad, 1), ElementsAre("03 01 00 00 00"));
  EXPECT_EQ(pad.openHandles(), 0);
}

TEST_F(CyWee, TwoTakeTwoSlotsAndOneRemovalClosesBoth) {
  SimulatedDevice first(kCyWee);
  SimulatedDevice second(kCyWee);
  const SimulatedDevice stranger({0x1234, 0x5678, 0, 8, 8});
  IInputPlugin& plugin = load({kDeviceCyWee});
  deliver(second, cyWeeReport());
  EXPECT_THAT(slotNames(plugin), ElementsAre(L"", L"CyWee Device - 2", L"", L""));
  EXPECT_EQ(plugin.GetReadyDeviceCount(), 1);
  tagDEVICEINPUTSEQ record;
  EXPECT_EQ(plugin.EnumDevices(&record, 1), 1);
  EXPECT_STREQ(record.Identity.Name, L"CyWee Device - 1");

  platform::DeviceBroadcast volume = first.broadcast();
  volume.deviceType = 2;
  GInputManager.DeviceChangeMessage(kDeviceRemoveComplete, volume.asParam());
  GInputManager.DeviceChangeMessage(kDeviceRemoveComplete, 0);
  announce(kDeviceRemoveComplete, stranger);
  EXPECT_EQ(plugin.EnumDevices(nullptr, 0), 2);

  ASSERT_TRUE(waitUntil([&] { return first.idleReaders() == 1; }));
  first.unplug();
  announce(kDeviceRemoveComplete, first);
  EXPECT_EQ(first.openHandles() + second.openHandles(), 0);
  announce(kDeviceArrival, second);
  EXPECT_EQ(plugin.IsDeviceOpen(L"CyWee Device - 1"), 1);
  EXPECT_EQ(plugin.DisConnectDevice(Identity(L"cywee device - 1")), 1);
  EXPECT_EQ(plugin.GetOpenDeviceCount(), 0);
}

TEST_F(CyWee, KeepsDevicesInTheirPlaces) {
  SimulatedDevice pads[] = {SimulatedDevice(kCyWee), SimulatedDevice(kCyWee),
                            SimulatedDevice(kCyWee)};
  IInputPlugin& plugin = load({kDeviceCyWee});
  deliver(pads[2], cyWeeReport());
  EXPECT_THAT(slotNames(plugin), ElementsAre(L"CyWee Device - 3", L"", L"", L""));
  deliver(pads[0], cyWeeReport({{48, 0x20}}));
  EXPECT_THAT(slotNames(plugin), ElementsAre(L"CyWee Device - 3", L"CyWee Device - 1", L"", L""));
  tick();
  EXPECT_THAT(fetch(), ElementsAre(testing::ResultOf(pressed, IsEmpty())));
  plugin.CloseDevice(Identity(L"CyWee Device - 3"));
  EXPECT_THAT(slotNames(plugin), ElementsAre(L"", L"CyWee Device - 1", L"", L""));
}

TEST_F(FlyDigi, OnePadFillsFourSlotsAndIsLostInSilence) {
  IInputPlugin& plugin = load({kDeviceFlyDigi});
  SimulatedDevice pad(kFlyDigi);
  announce(kDeviceArrival, pad);
  std::vector<std::string> start;
  for (const char* command :
       {"05 00 10 01 00 00 00 00", "05 00 10 01 01 00 00 00", "05 00 10 01 02 01 00 00"}) {
    start.insert(start.end(), 4, command);
  }
  EXPECT_THAT(takeCommands(pad, 12), testing::UnorderedElementsAreArray(start));

  deliver(pad, makeReport(18, {{0, 4}, {1, 0xFF}}), 4);
  deliver(pad, makeReport(18, {{0, 3}}), 4);
  deliver(pad, makeReport(17, {{0, 4}}), 4);
  deliver(pad, makeReport(18, {{0, 4}, {9, 0xE6}, {10, 0x02}, {13, 14}, {15, 0x80}, {17, 0xF9}}),
          4);
  deliver(pad, makeReport(18, {{0, 4}, {9, 0x98}, {10, 0x01}}), 4);
  EXPECT_EQ(takeCommands(pad, 20), std::vector<std::string>(20, "05 01 10 01 FF 00 00 01"));
  for (int slot = 0; slot < 4; ++slot) {
    TArray<DEVICEINPUT> samples;
    plugin.GetDeviceInput(slot, samples);
    ASSERT_THAT(samples, ElementsAre(accelerates(4, -1, 0.5f), accelerates(0, 0, 0)));
    EXPECT_EQ(pressed(samples[0]), (Pressed{{1, 0x40}, {6, 0x04}, {8, 0x20}, {10, 0x02}}));
    EXPECT_EQ(pressed(samples[1]), (Pressed{{0, 0x80}, {1, 0x01}, {7, 0x08}, {9, 0x10}}));
  }
  EXPECT_EQ(plugin.GetOpenDeviceCount(), 0) << "this family is not counted";

  ASSERT_TRUE(waitUntil([&] {
    deliver(pad, makeReport(18, {{0, 4}}), 4);
    tick();
    return holder(0) == L"FlyDigi Device - 1" && !fetch().IsEmpty();
  }));
  EXPECT_TRUE(waitUntil([&] { return tick(), holder(0).empty(); }));

  pad.takeWritten();
  GInputManager.UnLoadPlugins();
  std::vector<std::string> closing;
  for (int slot = 0; slot < 4; ++slot) {
    closing.insert(closing.end(), {"05 00 10 01 00 01 00 00", "05 00 10 01 01 01 00 00",
                                   "05 00 10 01 02 00 00 00"});
  }
  EXPECT_EQ(takeCommands(pad, 12), closing);
}

TEST_F(FlyDigi, TakesSwappedIdsAndSendsNoCommandThatDoesNotFit) {
  SimulatedDevice pad({0x7545, 0x2890, 0, 18, 6});
  load({kDeviceFlyDigi});
  EXPECT_EQ(takeCommands(pad, 12).size(), 12u);
  deliver(pad, makeReport(18, {{0, 4}}), 4);
  EXPECT_THAT(pad.written(), IsEmpty());
}

TEST_F(YaoJia, DecodesReportsAndEmptiesAFullQueue) {
  IInputPlugin& plugin = load({kDeviceYaoJia});
  SimulatedDevice pad(kYaoJia);
  announce(kDeviceArrival, pad);
  deliver(pad, makeReport(8, {{1, 0}, {2, 0}, {3, 160}, {7, 0xFF}}));
  deliver(pad, makeReport(7, {}));
  deliver(pad, makeReport(8, {{1, 128}, {2, 128}, {3, 128}, {7, 0x10}}));
  deliver(pad, makeReport(8, {{7, 0x02}}));
  tick();
  const TArray<DEVICEINPUT> samples = fetch();
  ASSERT_THAT(samples, ElementsAre(accelerates(-4, 4, 1), accelerates(0, 0, 0), testing::_));
  EXPECT_EQ(pressed(samples[0]),
            (Pressed{{1, 0x01}, {6, 0x08}, {7, 0x20}, {8, 0x04}, {9, 0x40}, {10, 0x80}}));
  EXPECT_EQ(pressed(samples[1]), (Pressed{{0, 16}}));
  EXPECT_EQ(pressed(samples[2]), (Pressed{{0, 2}}));

  for (const auto& [sent, left] : {std::pair(51, 51), std::pair(52, 1)}) {
    for (int i = 1; i < sent; ++i) pad.send(makeReport(8, {}));
    deliver(pad, makeReport(8, {}));
    EXPECT_EQ(fetch().Num(), left);
  }

  EXPECT_EQ(plugin.IsDeviceLost(Identity(L"YAOJIA DEVICE - 1")), 1);
  EXPECT_EQ(plugin.ConnectDevice(Identity(L"YaoJia Device - 5"), 0), 0);
  pad.unplug();
  EXPECT_EQ(plugin.ConnectDevice(Identity(L"YaoJia Device - 1"), 0), 0);
}

TEST_F(YaoJia, StaysAPlayerWhileItReportsInEveryWindow) {
  SimulatedDevice pad(kYaoJia);
  load({kDeviceYaoJia, kDeviceNolvia});
  for (int i = 0; i < 305; ++i) {
    if (i % 50 == 0) deliver(pad, makeReport(8, {}));
    tick();
    ASSERT_EQ(status(), 4) << "at tick " << i;
  }
  tick(60);
  EXPECT_EQ(status(), 4);
  tick();
  EXPECT_EQ(status(), 2);
}

TEST_F(YaoJia, TheFirstPlayerFollowsTheWantedFamily) {
  SimulatedDevice pad(kYaoJia);
  load({kDeviceNolvia, kDeviceYaoJia});
  deliver(pad, makeReport(8, {}));
  push({key(0, 1, 1)});
  for (const auto& [wanted, expected] :
       {std::pair(kDeviceNone, kDeviceNolvia), std::pair(kDeviceYaoJia, kDeviceYaoJia),
        std::pair(kDeviceZii, kDeviceNone)}) {
    GInputManager.SetNeedDeviceType(wanted);
    tick();
    EXPECT_EQ(GInputManager.GetPluginType(0), expected);
  }
  EXPECT_EQ(GInputManager.GetLastDeviceType(), kDeviceYaoJia);
}

}  // namespace
}  // namespace test
