#pragma once

#include <gmock/gmock.h>

#include <initializer_list>
#include <map>
#include <string>

#include "inputhub/InputManager.h"
#include "platform/Socket.h"
#include "standin/SimulatedDevice.h"
#include "support/Folders.h"

namespace test {

using Corvane::GInputManager;

/// A sample's pressed buttons and their values.
using Pressed = std::map<int, int>;
Pressed pressed(const DEVICEINPUT& sample);

testing::Matcher<const DEVICEINPUT&> accelerates(float x, float y, float z);

/// An identity that a call can take by reference.
class Identity {
 public:
  explicit Identity(std::wstring_view name) { name.copy(identity_.Name, name.size()); }
  operator tagDEVICEIDENTITY&() { return identity_; }

 private:
  tagDEVICEIDENTITY identity_{};
};

/// Starts the input manager on an empty user folder.
class PluginTest : public testing::Test {
 protected:
  PluginTest();
  ~PluginTest() override;

  /// As the host ends and starts the manager again in the same process, up to `LoadPlugins`.
  static void restart();

  /// Loads these families, and wants the first for player 0. Gives its plug-in.
  Corvane::IInputPlugin& load(std::initializer_list<EDeviceName> families);

  static void tick(int count = 1);
  static Corvane::TArray<DEVICEINPUT> fetch(int player = 0);
  static int status(int player = 0);
  /// The name of the player's device; empty while there is none.
  static std::wstring holder(int player);

  /// Pushes events into the brand's plug-in.
  static void push(std::vector<Corvane::NolviaCtlDevData> records);
  static Corvane::NolviaCtlDevData key(int slot, int code, int state) {
    return {0, slot, code, state, 0, {}};
  }

  static void announce(unsigned message, const standin::SimulatedDevice& device);
  /// Sends a report and waits until that many readers have dealt with it.
  static void deliver(standin::SimulatedDevice& device, const standin::Report& report,
                      int readers = 1);
  /// Waits for `count` output reports and takes all that there are, as hexadecimal texts.
  static std::vector<std::string> takeCommands(standin::SimulatedDevice& device, std::size_t count);

  std::filesystem::path configFile() const { return folder_ / "Lobby" / "DeviceConfig.xml"; }
  /// The file's elements as Python's XML parser sees them: "Root(Child[key=value] Other)".
  static std::string outline(const std::filesystem::path& file);

  TempFolder folder_;

 private:
  platform::net::Startup sockets_;
};

/// A report of `size` bytes, zero but for those given by position.
standin::Report makeReport(std::size_t size, const std::map<int, int>& bytes);

}  // namespace test
