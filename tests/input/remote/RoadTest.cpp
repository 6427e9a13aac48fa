#include <atomic>
#include <thread>

#include "RemoteTest.h"
#include "standin/SimulatedReceiver.h"
#include "support/Wait.h"

namespace test {
namespace {

using namespace Corvane;
using testing::ElementsAre;
using testing::Field;
using testing::FloatNear;

using ReceiverRoad = RemoteTest;

auto isKey(int action, int key, int player) {
  return AllOf(Field("Action", &FControllerEvent::Action, action),
               Field("Key", &FControllerEvent::Key, key),
               Field("Player", &FControllerEvent::Player, player));
}

TEST_F(ReceiverRoad, TakesTheReceiverToTheGame) {
  EXPECT_FALSE(manager().HasDongle(Ert_Win32_Mepsin));
  tick(1.5f);

  // Plugged in after the start, it opens at the plug-in's next look, within about two seconds.
  standin::SimulatedReceiver receiver(3);
  EXPECT_TRUE(manager().HasDongle(Ert_Win32_Mepsin));
  int ticks = 0;
  for (; ticks < 30 && receiver.openHandles() == 0; ++ticks) tick(0.1f);
  EXPECT_LE(ticks, 21);
  ASSERT_EQ(receiver.openHandles(), 2) << "one handle reads and one writes";

  const auto stream = [&](int count, std::uint64_t buttons) {
    standin::ReceiverSample sample;
    sample.acceleration = {0, 500, 866};
    sample.buttons = buttons;
    for (int i = 0; i < count; ++i) {
      receiver.sendSample(sample);
      ASSERT_TRUE(receiver.waitUntilRead());
      tick();
    }
  };
  stream(250, 0);
  EXPECT_TRUE(remote().IsConnected());
  EXPECT_THAT(orientation().y, FloatNear(0.524f, 1e-3f));
  EXPECT_FALSE(remote(1).IsConnected());

  stream(2, 1 << 3);
  stream(2, 0);
  EXPECT_THAT(keys_, ElementsAre(isKey(KA_Press, 0x080, 0), isKey(KA_Release, 0x080, 0)));

  for (int i = 0; i < 150; ++i) tick();
  EXPECT_FALSE(remote().IsConnected()) << "three seconds of silence";
  GRoot.setOpenTapDevice(0);
}

TEST_F(ReceiverRoad, IsOpenedOnceWhenTheManagerStartsTwice) {
  standin::SimulatedReceiver receiver(3);
  GInputManager.ExitInputManager();
  GInputManager.InitInputManager();
  ASSERT_EQ(receiver.openHandles(), 2);
  standin::ReceiverSample held;
  held.buttons = 1 << 3;
  const auto send = [&] {
    receiver.sendSample(held);
    ASSERT_TRUE(receiver.waitUntilRead());
    tick();
  };
  send();

  manager().InitRemoteManager();
  EXPECT_EQ(receiver.openHandles(), 2);
  send();
  EXPECT_THAT(keys_, ElementsAre(isKey(KA_Press, 0x080, 0))) << "the key is still held";
  GRoot.setOpenTapDevice(0);
}

TEST_F(ReceiverRoad, EndsCleanlyWhileKeysArrive) {
  standin::SimulatedReceiver receiver(3);
  std::atomic<bool> isDone = false;
  std::thread remotes([&] {
    standin::ReceiverSample sample;
    for (std::uint64_t i = 0; !isDone; ++i) {
      sample.player = static_cast<std::uint16_t>(1 + i % 2);
      sample.buttons = i % 4 < 2 ? 1 << 12 : 0;
      receiver.sendSample(sample);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int run = 0; run < 20; ++run) {
    GInputManager.ExitInputManager();
    GInputManager.InitInputManager();
    tick(2.1f);
    ASSERT_TRUE(waitUntil([&] { return receiver.idleReaders() > 0; }));
    manager().SetVirtualRemoteTypeDevId(run % 4, Ert_Win32_Mepsin, run % 2);
    tick();
  }
  isDone = true;
  remotes.join();
  EXPECT_FALSE(keys_.empty());
  GRoot.setOpenTapDevice(0);
}

}  // namespace
}  // namespace test
