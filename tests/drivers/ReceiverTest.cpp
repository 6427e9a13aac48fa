#include <gmock/gmock.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "PlainCall.h"
#include "mpwrapper/Mepsin.h"
#include "platform/Environment.h"
#include "platform/Library.h"
#include "standin/SimulatedReceiver.h"
#include "support/Hex.h"
#include "support/Wait.h"

namespace test {
namespace {

using standin::ReceiverSample;
using standin::SimulatedReceiver;
using testing::ElementsAre;

constexpr const char* kKey = "0123456789ABCDEFFEDCBA9876543210";

/// What the callbacks were given, one text a call.
class Calls {
 public:
  void add(std::string call) {
    const std::lock_guard guard(lock_);
    calls_.push_back(std::move(call));
  }
  std::vector<std::string> take() {
    const std::lock_guard guard(lock_);
    return std::exchange(calls_, {});
  }
  /// Waits for `count` calls and takes them.
  std::vector<std::string> take(std::size_t count) {
    waitUntil([&] {
      const std::lock_guard guard(lock_);
      return calls_.size() >= count;
    });
    return take();
  }

 private:
  std::mutex lock_;
  std::vector<std::string> calls_;
};

Calls calls;

template <class... Values>
std::string print(const char* format, Values... values) {
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

constexpr MepsinCallbackTable kCallbacks = {
    [](float ax, float ay, float az, float gx, float gy, float gz, int player) {
      calls.add(print("motion %d %.4f %.4f %.4f %.4f %.4f %.4f", player, ax, ay, az, gx, gy, gz));
    },
    [](int key, int pressed, int player) {
      calls.add(print("button %d %d %d", player, key, pressed));
    },
    [](int flag, int value) { calls.add(print("reply %d %x", flag, value)); },
    [](int x, int y, int player) { calls.add(print("stick %d %d %d", player, x, y)); },
};

/// One wrapper, loaded for the rest of the process as its caller loads it.
struct Wrapper {
  PlainFunction<OpenMepsinDev> open;
  PlainFunction<CloseMepsinDev> close;

  static const Wrapper& of(int generation) {
    static const Wrapper wrappers[] = {load(L"mpwrapper2"), load(L"mpwrapper3")};
    return wrappers[generation - 2];
  }

 private:
  static Wrapper load(const wchar_t* name) {
    platform::Library library(name);
    EXPECT_TRUE(library) << library.error();
    library.keepLoaded();
    const Wrapper wrapper{library.find<OpenMepsinDev>("openMepsinDev"),
                          library.find<CloseMepsinDev>("closeMepsinDev")};
    // Closing what was never opened must be harmless.
    wrapper.close();
    return wrapper;
  }
};

class ReceiverWrapper : public testing::TestWithParam<int> {
 protected:
  ReceiverWrapper() { platform::setEnvironment("MEPSIN_REPORT_KEY", kKey); }
  ~ReceiverWrapper() override {
    wrapper().close();
    calls.take();
    platform::setEnvironment("MEPSIN_REPORT_KEY", std::nullopt);
  }

  int generation() const { return GetParam(); }
  const Wrapper& wrapper() const { return Wrapper::of(generation()); }
  bool open() const { return wrapper().open(&kCallbacks); }

  /// Sends the sample and waits until the wrapper has dealt with it.
  static void deliver(SimulatedReceiver& receiver, const ReceiverSample& sample) {
    receiver.sendSample(sample);
    ASSERT_TRUE(receiver.waitUntilRead());
  }
};

TEST(ReceiverCipher, MatchesTheKnownBlock) {
  EXPECT_THAT(SimulatedReceiver::encipher({0, 0}, {0, 0, 0, 0}),
              ElementsAre(0x41EA3A0Au, 0x94BAA940u));
}

TEST_P(ReceiverWrapper, DecodesMotionInTheUnitsOfTheGames) {
  SimulatedReceiver receiver(generation());
  ASSERT_TRUE(open());
  ReceiverSample sample;
  sample.player = 2;
  sample.acceleration = {1000, -500, 250};
  sample.rate = {900, 0, -900};
  sample.stick = {-3, 32767};
  deliver(receiver, sample);
  EXPECT_THAT(calls.take(2), ElementsAre("motion 2 9.8000 -4.9000 2.4500 1.5700 0.0000 -1.5700",
                                         "stick 2 -3 32767"));

  // A player beyond the second moves, but has no buttons.
  sample.player = 3;
  sample.buttons = 1 << 12;
  deliver(receiver, sample);
  EXPECT_THAT(calls.take(2), ElementsAre(testing::StartsWith("motion 3 "), "stick 3 -3 32767"));
}

TEST_P(ReceiverWrapper, GivesEachButtonEdgeOnce) {
  SimulatedReceiver receiver(generation());
  ASSERT_TRUE(open());
  const bool isThird = generation() == 3;
  ReceiverSample sample;
  sample.buttons = 1 << 12 | std::uint64_t{1} << 47;
  deliver(receiver, sample);
  deliver(receiver, sample);
  // Without acceleration there is no motion, but the buttons still count.
  sample.acceleration = {0, 0, 0};
  sample.buttons = 1 << 12;
  deliver(receiver, sample);
  sample.buttons = 0;
  deliver(receiver, sample);
  sample.player = 2;
  sample.buttons = 1 << 12 | 1;
  deliver(receiver, sample);

  const std::string first = isThird ? "133" : "12";
  const std::string last = isThird ? "250" : "47";
  EXPECT_THAT(calls.take(),
              ElementsAre("button 1 " + first + " 1", "button 1 " + last + " 1",
                          testing::StartsWith("motion 1"), testing::StartsWith("stick 1"),
                          testing::StartsWith("motion 1"), testing::StartsWith("stick 1"),
                          "button 1 " + last + " 0", "button 1 " + first + " 0",
                          isThird ? "button 2 250 1" : "button 2 0 1",
                          isThird ? "button 2 104 1" : "button 2 12 1"));
}

TEST_P(ReceiverWrapper, PollsASilentReceiverAndAcknowledgesReplies) {
  standin::DeviceModel model = SimulatedReceiver::modelOf(generation());
  model.outputReportId = 7;
  standin::SimulatedDevice receiver(model);
  ASSERT_TRUE(open());

  const std::map<int, int> body =
      generation() == 3 ? std::map<int, int>{{6, 0x02},  {7, 0xDE},  {9, 0x09},  {10, 0x07},
                                             {11, 0x01}, {12, 0x08}, {13, 0x01}, {14, 0x18}}
                        : std::map<int, int>{{6, 0x02}, {7, 0x07}, {9, 0x01}};
  ASSERT_TRUE(waitUntil([&] { return receiver.written().size() >= 4; }));
  const std::vector<standin::Report> polls = receiver.takeWritten();
  for (int i = 0; i < 4; ++i) {
    standin::Report expected(33);
    expected[0] = 7;
    expected[1] = 0x01;
    expected[2] = static_cast<std::uint8_t>(i % 2);
    for (const auto& [place, value] : body) expected[place] = static_cast<std::uint8_t>(value);
    EXPECT_EQ(toHex(polls[i]), toHex(expected)) << i;
  }

  // Replies are not enciphered.
  standin::Report reply = {0, 0x1E, 0x42, 0, 0, 11, 0x01, 0x34, 0x12};
  reply.resize(33);
  receiver.send(reply);
  EXPECT_THAT(calls.take(1), ElementsAre("reply 1 1234"));
  standin::Report ack(33);
  ack[0] = 7;
  ack[1] = 0x06;
  ack[6] = 0x08;
  ack[7] = 0x1A;
  ack[9] = 0x42;
  EXPECT_TRUE(std::ranges::any_of(receiver.written(),
                                  [&](const standin::Report& report) { return report == ack; }));
}

TEST_P(ReceiverWrapper, StopsAtOnceAndOpensAgain) {
  SimulatedReceiver receiver(generation());
  ASSERT_TRUE(open());
  wrapper().close();
  EXPECT_TRUE(waitUntil([&] { return receiver.openHandles() == 0; })) << "the handles are released";
  receiver.sendSample({});

  ASSERT_TRUE(open());
  ReceiverSample sample;
  sample.acceleration = {0, 0, 2000};
  deliver(receiver, sample);
  EXPECT_THAT(calls.take(2), ElementsAre(testing::EndsWith("19.6000 0.0000 0.0000 0.0000"),
                                         testing::StartsWith("stick")));

  // An unplugged receiver gives no reports, and closes all the same.
  receiver.unplug();
  wrapper().close();
  receiver.plug();
  EXPECT_TRUE(open());
}

TEST_P(ReceiverWrapper, RefusesAnyOtherReceiver) {
  const auto opens = [&](auto change) {
    standin::DeviceModel model = SimulatedReceiver::modelOf(generation());
    change(model);
    standin::SimulatedDevice device(model);
    const bool isOpen = open();
    wrapper().close();
    return isOpen;
  };
  EXPECT_TRUE(opens([](standin::DeviceModel&) {}));
  EXPECT_FALSE(opens(
      [&](standin::DeviceModel& model) { model = SimulatedReceiver::modelOf(5 - generation()); }));
  EXPECT_FALSE(opens([](standin::DeviceModel& model) { model.version = 0x0100; }));
  EXPECT_FALSE(opens([](standin::DeviceModel& model) { model.inputLength = 32; }));
  EXPECT_FALSE(opens([](standin::DeviceModel& model) { model.outputLength = 65; }));
  {
    // Without a second handle for writing, it does not open.
    SimulatedReceiver receiver(generation());
    receiver.limitHandles(1);
    EXPECT_FALSE(open());
    EXPECT_EQ(receiver.openHandles(), 0);
  }

  // The caller tries again every two seconds. The line comes once a process: when this runs again,
  // as under --gtest_repeat, it does not come at all.
  static std::set<int> reported;
  platform::setEnvironment("MEPSIN_REPORT_KEY", "not a key");
  testing::internal::CaptureStderr();
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(opens([](standin::DeviceModel&) {}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            reported.insert(generation()).second
                ? "MEPSIN_REPORT_KEY must be 32 hexadecimal digits; the receiver stays closed\n"
                : "");
}

INSTANTIATE_TEST_SUITE_P(Generations, ReceiverWrapper, testing::Values(2, 3));

}  // namespace
}  // namespace test
