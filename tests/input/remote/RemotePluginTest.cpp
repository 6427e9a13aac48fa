#include "RemoteTest.h"
#include "inputhub/RemotePlugins.h"

namespace test {
namespace {

using namespace Corvane;

using RemotePlugins = RemoteTest;

/// Makes the instance, marks it with a sample, and checks that the next one starts unmarked.
template <class Plugin>
void checkOneAtATime(Plugin* (*get)(), ERemoteType type, int devices) {
  Plugin* first = get();
  ASSERT_EQ(get(), first);
  EXPECT_EQ(first->GetRemoteType(), type);
  EXPECT_EQ(first->GetDeviceCount(), devices);
  first->PushSensorData(devices - 1, {0, 0, 9.8f, 1}, {}, {});
  EXPECT_TRUE(get()->IsDeviceActive(devices - 1));
  delete first;

  Plugin* second = get();
  EXPECT_FALSE(second->IsDeviceActive(devices - 1)) << "a new one";
  EXPECT_EQ(get(), second);
  delete second;
}

TEST_F(RemotePlugins, EachKindWithSlotsOfItsOwnIsOnePerProcess) {
  EXPECT_EQ(manager().FindRemoteByType(Ert_Win32_Mepsin), GetMpPlugin());
  GInputManager.ExitInputManager();
  checkOneAtATime(GetMpPlugin, Ert_Win32_Mepsin, 2);
  checkOneAtATime(GetTencentMinistationPlugin, Ert_Android_TencentMobile, 8);

  // The manager takes the one that is there, and its end ends it.
  FMpPlugin* waiting = GetMpPlugin();
  waiting->PushSensorData(0, {0, 0, 9.8f, 1}, {}, {});
  GInputManager.InitInputManager();
  EXPECT_EQ(manager().FindRemoteByType(Ert_Win32_Mepsin), waiting);
  EXPECT_TRUE(manager().GetRemoteIsConnected(Ert_Win32_Mepsin, 0));
  GInputManager.ExitInputManager();
  EXPECT_FALSE(GetMpPlugin()->IsDeviceActive(0));
  GInputManager.InitInputManager();
  EXPECT_FALSE(manager().GetRemoteIsConnected(Ert_Win32_Mepsin, 0));
}

}  // namespace
}  // namespace test
