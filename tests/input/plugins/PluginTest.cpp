#include "PluginTest.h"

#include <cwctype>

#include "corvane/Root.h"
#include "support/Hex.h"
#include "support/Peer.h"
#include "support/Wait.h"

namespace test {

using Corvane::GRoot;

Pressed pressed(const DEVICEINPUT& sample) {
  Pressed buttons;
  for (int i = 0; i < std::ssize(sample.Buttons); ++i) {
    if (sample.Buttons[i] != 0) buttons[i] = sample.Buttons[i];
  }
  return buttons;
}

testing::Matcher<const DEVICEINPUT&> accelerates(float x, float y, float z) {
  using testing::Field;
  using testing::FloatEq;
  return AllOf(Field("AccelValid", &DEVICEINPUT::AccelValid, 1),
               Field("AccelX", &DEVICEINPUT::AccelX, FloatEq(x)),
               Field("AccelY", &DEVICEINPUT::AccelY, FloatEq(y)),
               Field("AccelZ", &DEVICEINPUT::AccelZ, FloatEq(z)));
}

standin::Report makeReport(std::size_t size, const std::map<int, int>& bytes) {
  standin::Report report(size);
  for (const auto& [position, value] : bytes)
    report.at(position) = static_cast<std::uint8_t>(value);
  return report;
}

PluginTest::PluginTest() {
  GRoot.GetFileManager()->SetUserDataRootDir(folder_.path());
  restart();
}

PluginTest::~PluginTest() {
  GInputManager.UnLoadPlugins();
  GInputManager.ExitInputManager();
  GInputManager = {};
  *GRoot.GetFileManager() = {};
}

void PluginTest::restart() {
  GInputManager.UnLoadPlugins();
  GInputManager.ExitInputManager();
  GInputManager.InitInputManager();
}

Corvane::IInputPlugin& PluginTest::load(std::initializer_list<EDeviceName> families) {
  std::string plugins;
  for (const EDeviceName family : families) {
    const std::string id = std::to_string(family);
    plugins += "<Plugin ID='" + id + "' MutexType='" + id + "'/>";
  }
  writeFile(configFile(),
            "<Root><Plugins>" + plugins + "</Plugins><ConnectHistory/><GameConnect/></Root>");
  GInputManager.LoadPlugins();
  GInputManager.SetNeedDeviceType(*families.begin());
  return *GInputManager.FindPluginByDeviceName(*families.begin());
}

void PluginTest::tick(int count) {
  for (int i = 0; i < count; ++i) GInputManager.TickInputManager(1.0f / 64);
}

Corvane::TArray<DEVICEINPUT> PluginTest::fetch(int player) {
  Corvane::TArray<DEVICEINPUT> samples;
  unsigned char ignored = 0;
  GInputManager.GetDeviceInput(player, samples, ignored);
  return samples;
}

int PluginTest::status(int player) {
  Corvane::TArray<DEVICEINPUT> ignored;
  unsigned char result = 0;
  GInputManager.GetDeviceInput(player, ignored, result);
  return result;
}

std::wstring PluginTest::holder(int player) {
  return GInputManager.IsDeviceConnected(player) ? GInputManager.GetDeviceSeqs(player).Identity.Name
                                                 : L"";
}

void PluginTest::push(std::vector<Corvane::NolviaCtlDevData> records) {
  GInputManager.FindPluginByDeviceName(kDeviceNolvia)->OnReadData(std::move(records));
}

void PluginTest::announce(unsigned message, const standin::SimulatedDevice& device) {
  // Windows sends these names in other letter case than it lists them.
  platform::DeviceBroadcast broadcast = device.broadcast();
  for (wchar_t& unit : broadcast.name) unit = static_cast<wchar_t>(std::towupper(unit));
  EXPECT_EQ(GInputManager.DeviceChangeMessage(message, broadcast.asParam()), 1);
}

void PluginTest::deliver(standin::SimulatedDevice& device, const standin::Report& report,
                         int readers) {
  device.send(report);
  ASSERT_TRUE(waitUntil([&] { return device.idleReaders() == readers; }));
}

std::vector<std::string> PluginTest::takeCommands(standin::SimulatedDevice& device,
                                                  std::size_t count) {
  waitUntil([&] { return device.written().size() >= count; });
  std::vector<std::string> commands;
  for (const standin::Report& report : device.takeWritten()) commands.push_back(toHex(report));
  return commands;
}

std::string PluginTest::outline(const std::filesystem::path& file) {
  return Peer::python("xml_outline.py", {file.generic_string()}).readLine();
}

}  // namespace test
