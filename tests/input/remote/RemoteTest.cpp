#include "RemoteTest.h"

#include <limits>

namespace test {

using namespace Corvane;

RemoteTest::RemoteTest() {
  appSetTime(1000);
  GRoot.GetFileManager()->SetDataRootDir(sourcePath("standin/data"));
  GInputManager.InitInputManager();
  listening_ = GRoot.GetInputDeviceManager()->Posted.Connect([this](const FEvent& event) {
    if (const auto* key = event.As<FControllerEvent>()) keys_.push_back(*key);
  });
}

RemoteTest::~RemoteTest() {
  GInputManager.ExitInputManager();
  GInputManager = {};
  *GRoot.GetFileManager() = {};
}

void RemoteTest::report(FVector3 acceleration, FVector3 rate, int device) {
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  manager().OnSensorChangeFromJava(Ert_Win32_Mepsin, device, acceleration.X, acceleration.Y,
                                   acceleration.Z, 0, rate.X, rate.Y, rate.Z, 0, {}, kNone, kNone,
                                   kNone, 0);
}

void RemoteTest::tick(float seconds) {
  appAdvanceTime(seconds);
  GInputManager.TickInputManager(seconds);
}

void RemoteTest::hold(int count, FVector3 acceleration, FVector3 rate) {
  for (int i = 0; i < count; ++i) {
    report(acceleration, rate);
    tick();
  }
}

SSensorData RemoteTest::orientation(int player) {
  SSensorData euler;
  remote(player).GetCurEuler(&euler);
  return euler;
}

}  // namespace test
