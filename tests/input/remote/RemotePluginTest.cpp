#include <cstring>

#include "RemoteTest.h"
#include "inputhub/RemotePlugins.h"
#include "standin/SimulatedReceiver.h"
#include "support/VirtualSlots.h"
#include "support/Wait.h"

namespace test {
namespace {

using namespace Corvane;

using RemotePlugins = RemoteTest;

/// Makes the instance, marks it with a sample, and checks that the next one starts unmarked.
template <class Plugin>
void checkOneAtATime(Plugin* (*get)(), ERemoteType type, int devices) {
  Plugin* first = get();
  ASSERT_EQ(get(), first);
  { const Plugin apart; }
  EXPECT_EQ(get(), first) << "the end of another leaves it";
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

/// Where a virtual function sits among those after the destructor, which takes two entries.
template <class Member>
std::ptrdiff_t slotOf(Member member) {
  const std::ptrdiff_t entry = test::tableEntryOf(member);
  EXPECT_GE(entry, 0) << "not virtual";
  return entry - 1;
}

TEST(RemoteSlots, FollowTheEstablishedTable) {
  EXPECT_EQ(slotOf(&FRemote::HasDongle), 1);
  EXPECT_EQ(slotOf(&FRemote::Tick), 2);
  EXPECT_EQ(slotOf(&FRemote::Init), 3);
  EXPECT_EQ(slotOf(&FRemote::UnInit), 4);
  EXPECT_EQ(slotOf(&FRemote::Open), 5);
  EXPECT_EQ(slotOf(&FRemote::Close), 6);
  EXPECT_EQ(slotOf(&FRemote::ReservedIntPair), 7);
  EXPECT_EQ(slotOf(&FRemote::ReservedFloatTriple), 8);
  EXPECT_EQ(slotOf(&FRemote::Vibrate), 9);
  EXPECT_EQ(slotOf(&FRemote::ReservedSecondIntPair), 10);
}

TEST_F(RemotePlugins, AnswerEverySlotThroughTheirBase) {
  GInputManager.ExitInputManager();
  standin::SimulatedReceiver receiver(3);
  GInputManager.InitInputManager();
  ASSERT_EQ(receiver.openHandles(), 2);
  manager().FindRemoteByType(Ert_Win32_Mepsin)->Close();
  ASSERT_TRUE(waitUntil([&] { return receiver.openHandles() == 0; }));

  FJavaPlugin phones(Ert_Android, 2);
  const struct {
    FRemote* plugin;
    bool hasDongle;
    int handlesWhenOpen;
  } kinds[] = {{&phones, false, 0},
               {GetTencentMinistationPlugin(), false, 0},
               {manager().FindRemoteByType(Ert_Win32_Mepsin), true, 2}};
  for (const auto& kind : kinds) {
    FRemote& plugin = *kind.plugin;
    SCOPED_TRACE(plugin.GetRemoteType());
    EXPECT_EQ(plugin.HasDongle(), kind.hasDongle);
    plugin.Init();
    plugin.Open();
    EXPECT_EQ(receiver.openHandles(), kind.handlesWhenOpen);
    plugin.PushSensorData(1, {0, 0, 9.8f, 1}, {}, {});
    plugin.ReservedIntPair(1, 2);
    plugin.ReservedFloatTriple(1, 2, 3);
    plugin.Vibrate(1, 500, 2);
    plugin.ReservedSecondIntPair(1, 2);
    plugin.Tick(2.5f);
    EXPECT_TRUE(plugin.IsDeviceActive(1));
    plugin.Tick(0.5f);
    EXPECT_FALSE(plugin.IsDeviceActive(1));
    plugin.Close();
    plugin.UnInit();
    EXPECT_TRUE(waitUntil([&] { return receiver.openHandles() == 0; }));
  }
  delete GetTencentMinistationPlugin();
  GRoot.setOpenTapDevice(0);
}

}  // namespace
}  // namespace test
