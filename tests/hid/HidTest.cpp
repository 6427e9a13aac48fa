#include "platform/Hid.h"

#include <gmock/gmock.h>

#include <future>

#include "platform/Library.h"
#include "platform/Text.h"
#include "standin/SimulatedDevice.h"
#include "support/Hex.h"
#include "support/ReportDescriptor.h"
#include "support/Wait.h"

namespace {

using namespace std::chrono_literals;
using platform::HidDevice;
using platform::HidSharing;
using standin::Report;
using standin::SimulatedDevice;
using testing::ElementsAre;
using testing::StartsWith;

constexpr standin::DeviceModel kModel = {0x0E8F, 0x30A9, 0x0200, 4, 3, 7, 1};

Report nextReport(const HidDevice& device) {
  Report report(kModel.inputLength);
  report.resize(std::max(device.read(report, 0ms), 0));
  return report;
}

TEST(SimulatedDevice, IsListedUnderWindowsNamesWhilePluggedIn) {
  SimulatedDevice device(kModel);
  ASSERT_EQ(platform::hidInterfaces().size(), 1u);
  EXPECT_THAT(platform::toUtf8(platform::hidInterfaces()[0].path),
              StartsWith(R"(\\?\hid#vid_0e8f&pid_30a9&mi_01#)"));
  EXPECT_THAT(platform::toUtf8(platform::usbInstanceIds().at(0)),
              StartsWith(R"(USB\VID_0E8F&PID_30A9\)"));

  device.unplug();
  EXPECT_TRUE(platform::hidInterfaces().empty());
  EXPECT_FALSE(HidDevice(device.path(), HidSharing::Shared));
}

TEST(SimulatedDevice, EnforcesSharingAndCopiesReportsToEveryHandle) {
  SimulatedDevice device(kModel);
  {
    const HidDevice only(device.path(), HidSharing::Exclusive);
    EXPECT_FALSE(HidDevice(device.path(), HidSharing::Shared));
  }
  const HidDevice first(device.path(), HidSharing::Shared);
  const HidDevice second(device.path(), HidSharing::Shared);
  EXPECT_FALSE(HidDevice(device.path(), HidSharing::Exclusive));

  device.send({1, 2, 3, 4});
  EXPECT_THAT(nextReport(first), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(nextReport(second), ElementsAre(1, 2, 3, 4));
  EXPECT_TRUE(nextReport(first).empty());

  EXPECT_TRUE(first.write(Report{7, 8, 9}, 0ms));
  EXPECT_FALSE(first.write(Report{7, 8, 9, 10}, 0ms));
  EXPECT_THAT(device.written(), ElementsAre(Report{7, 8, 9}));
}

TEST(SimulatedDevice, ClosingAndUnpluggingWakeAPendingRead) {
  for (const bool unplug : {false, true}) {
    SimulatedDevice device(kModel);
    const HidDevice handle(device.path(), HidSharing::Exclusive);
    Report report(kModel.inputLength);
    auto result = std::async(std::launch::async, [&] { return handle.read(report, 2min); });
    ASSERT_TRUE(test::waitUntil([&] { return device.idleReaders() == 1; }));

    unplug ? device.unplug() : handle.close();
    EXPECT_EQ(result.get(), HidDevice::kFailed);
    device.plug();
    EXPECT_FALSE(handle.write(Report{7}, 0ms));
  }
}

TEST(RealHidLibrary, KnowsNothingOfSimulatedDevices) {
  const auto folder = platform::programPath().parent_path().parent_path() / "hardware";
  const platform::Library real(platform::fromPath(folder / "zekhid.dll"));
  ASSERT_TRUE(real) << real.error();

  const SimulatedDevice device(kModel);
  const auto visit = [](const ZekHidInfo* info, void*) {
    EXPECT_THAT(platform::toUtf8(info->path), Not(testing::HasSubstr("simulated")));
  };
  real.find<decltype(zekhid_enumerate)>("zekhid_enumerate")(visit, nullptr);
  EXPECT_EQ(real.find<decltype(zekhid_open)>("zekhid_open")(device.path().c_str(), true), nullptr);
}

TEST(ReportDescriptor, GivesTheLongestReportsWithTheirIdByte) {
  const struct {
    const char* name;
    const char* descriptor;
    int input, output, outputId;
    bool numbered;
  } cases[] = {
      {"32 bytes each way", "06 00FF 0901 A101 7508 9520 8102 9102 C0", 33, 33, 0, false},
      {"bits round up", "7501 9509 8102", 3, 0, 0, false},
      {"lamps and padding are no values",
       "8501 7501 9505 9102 7503 9501 9101  8502 7508 9504 8102  8505 9507 9102 9540 B102", 5, 8, 5,
       true},
      {"push and pop", "7508 9502 A4 7510 9604 00 8102 B4 8102 B4", 11, 0, 0, false},
      {"a long item is skipped", "7508 9501 FE 02 00 8102 8102", 2, 0, 0, false},
      {"cut short", "7508 9501 8102 9102 82 02", 2, 2, 0, false},
      {"absurd sizes", "77 FFFFFFFF 97 FFFFFFFF 8102 8102", 65535, 0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(platform::parseReportDescriptor(test::fromHex(c.descriptor)),
                testing::FieldsAre(c.input, c.output, c.outputId, c.numbered))
        << c.name;
  }
}

}  // namespace
