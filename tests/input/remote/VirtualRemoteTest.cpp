#include "RemoteTest.h"
#include "inputhub/GestureManager.h"
#include "inputhub/RemoteAlgorithm.h"

namespace test {
namespace {

using namespace Corvane;
using testing::ElementsAre;
using testing::FloatNear;

using VirtualRemote = RemoteTest;
using SwingAnalysis = RemoteTest;

constexpr FVector3 kRest = {0, 0, 9.8f};

std::vector<std::int64_t> timesOf(const TArray<SSensorData>& samples) {
  std::vector<std::int64_t> times;
  for (const SSensorData& sample : samples) times.push_back(sample.time);
  return times;
}

TEST_F(VirtualRemote, PutsTheSamplesOnItsStepsOfTwentyMilliseconds) {
  remote().SetCacheTime(100000);
  const auto history = [] {
    TArray<SSensorData> accel, rate;
    remote().GetDataCache(accel, rate);
    return accel;
  };
  const FVector3 spin = {0, 0, 1};

  report({0, 0, 0}, spin);
  tick(0.015f);
  EXPECT_EQ(history().Num(), 0) << "no step yet";
  tick(0.01f);
  ASSERT_EQ(history().Num(), 1);

  // Three samples in five steps: the third is repeated twice, a step apart.
  for (const float x : {1, 2, 3}) report({x, 0, 0}, spin);
  const std::int64_t now = static_cast<std::int64_t>(appGetHightSystemTime() * 1000);
  tick(0.1f);
  ASSERT_EQ(history().Num(), 6);
  EXPECT_THAT(timesOf(history()),
              ElementsAre(history()[0].time, now, now, now, now + 20, now + 40));
  EXPECT_EQ(history().Last().x, 3);

  // Of twelve, the slot keeps ten, and a long tick takes ten steps at most.
  for (int i = 0; i < 12; ++i) report({0, 0, static_cast<float>(i)}, spin);
  tick(0.5f);
  ASSERT_EQ(history().Num(), 16);
  EXPECT_EQ(history()[6].z, 2);
  EXPECT_EQ(history().Last().z, 11);

  // A batch with fewer angular rates than accelerations loses only those that it has.
  for (int i = 0; i < 5; ++i) {
    manager().OnSensorChangeFromJava(Ert_Win32_Mepsin, 0, 5, 0, 0, 0, NAN, NAN, NAN, 0, {}, NAN,
                                     NAN, NAN, 0);
  }
  report({6, 0, 0}, spin);
  tick(kStep);
  SSensorData accel, rate;
  remote().GetCurData(&accel, &rate);
  EXPECT_EQ(accel.x, 6);
  EXPECT_EQ(rate.z, 1) << "kept from before";
}

TEST_F(VirtualRemote, TurnsMotionIntoOrientation) {
  hold(50, kRest, {0, 0, 1.57f});
  EXPECT_THAT(orientation().x, FloatNear(-1.5699f, 1e-4f));
  EXPECT_THAT(orientation().y, FloatNear(0, 1e-4f));

  // Re-centring starts the filter again, level.
  remote().CorrectSMCA();
  hold(25, {0, 4.9f, 8.487f});
  EXPECT_THAT(orientation().y, FloatNear(0.3308f, 1e-4f));
  EXPECT_THAT(orientation().x, FloatNear(0, 1e-4f));
  EXPECT_FALSE(remote().IsSupportHardwareEuler());
}

TEST_F(VirtualRemote, HoldsItsLastSamplesOnceTheRemoteFallsSilent) {
  hold(10, kRest, {0, 0, 1});
  EXPECT_TRUE(remote().IsConnected());
  EXPECT_FALSE(remote(1).IsConnected()) << "its own remote is silent";
  const float yaw = orientation().x;
  for (int i = 0; i < 149; ++i) tick(kStep);
  EXPECT_TRUE(remote().IsConnected());
  EXPECT_NE(orientation().x, yaw) << "steps are padded with the last sample";
  tick(kStep);
  EXPECT_FALSE(remote().IsConnected()) << "three seconds without a sample";
  const float last = orientation().x;
  tick(1);
  EXPECT_EQ(orientation().x, last);
}

TEST_F(SwingAnalysis, FindsTheBeginTheResponseAndThePower) {
  FRemoteAlgorithm& swing = *remote().GetRemoteAlgorithm();
  hold(20, kRest);
  EXPECT_FALSE(swing.IsActionBegin());
  hold(1, {0, 19.6f, 9.8f});
  EXPECT_TRUE(swing.IsActionBegin());
  hold(4, {0, 19.6f, 9.8f});
  EXPECT_FALSE(swing.IsActionRespond());
  hold(1, kRest);
  EXPECT_TRUE(swing.IsActionRespond());
  EXPECT_THAT(swing.GetPower(), FloatNear(2.896f, 1e-3f));
  EXPECT_THAT(swing.GetAccumulatePower(), FloatNear(17.37f, 1e-2f));
}

TEST_F(SwingAnalysis, TimesTheResponseAndTheEndOfEverySwing) {
  FRemoteAlgorithm& swing = *remote().GetRemoteAlgorithm();
  const auto newest = [] {
    TArray<SSensorData> accel, rate;
    remote().GetDataCache(accel, rate);
    return accel.Last().time;
  };
  const FVector3 strong = {0, 19.6f, 9.8f};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    hold(20, kRest);
    hold(1, strong);
    ASSERT_TRUE(swing.IsActionBegin());
    EXPECT_FLOAT_EQ(swing.GetEndTimer(), FRemoteAlgorithm::ACTIONEND_TIMER - kStep);
    hold(4, strong);
    EXPECT_FLOAT_EQ(swing.GetEndTimer(), FRemoteAlgorithm::ACTIONEND_TIMER - 5 * kStep);

    hold(1, kRest);
    ASSERT_TRUE(swing.IsActionRespond());
    const std::int64_t responded = newest();
    EXPECT_EQ(swing.GetRespondTime(), responded);
    hold(1, kRest);
    EXPECT_GT(newest(), responded);
    EXPECT_EQ(swing.GetEndTime(), newest());
    EXPECT_EQ(swing.GetRespondTime(), responded);
  }
}

TEST_F(SwingAnalysis, KeepsTheTurnOfItsLastSwingWhenThereAreTooFewSamples) {
  FRemoteAlgorithm& swing = *remote().GetRemoteAlgorithm();
  // A turn whose left-right share is negative.
  const FVector3 spin = {0, 0, -2};
  hold(20, kRest, spin);
  hold(5, {0, 19.6f, 9.8f}, spin);
  hold(1, kRest, spin);
  ASSERT_TRUE(swing.IsActionRespond());
  const std::vector<float> turn = {swing.GetLR_AveAngle(), swing.GetLR_SumAngle(),
                                   swing.GetUD_AveAngle(), swing.GetUD_SumAngle(),
                                   swing.GetLR_Ratio(),    swing.GetUD_Ratio()};
  ASSERT_LT(turn[4], 0);

  // With one sample in the histories, a result asked for again has no turn to measure.
  remote().ClearDataCache();
  hold(1, kRest, spin);
  swing.RequestActionResult(0);
  swing.RequestActionResult(0);
  EXPECT_THAT(
      (std::vector<float>{swing.GetLR_AveAngle(), swing.GetLR_SumAngle(), swing.GetUD_AveAngle(),
                          swing.GetUD_SumAngle(), swing.GetLR_Ratio(), swing.GetUD_Ratio()}),
      testing::Pointwise(testing::FloatEq(), turn));
}

/// Notes each event with the clock's milliseconds.
class Listener : public FGestureLisener {
 public:
  explicit Listener(std::vector<std::pair<GestureEvent, std::int64_t>>& heard) : heard_(heard) {}
  void OnGestureEvent(GestureEvent& event) override {
    heard_.emplace_back(event, appGetTimeTick());
  }

 private:
  std::vector<std::pair<GestureEvent, std::int64_t>>& heard_;
};

TEST_F(SwingAnalysis, CapturesAJoltAsAGesture) {
  std::vector<std::pair<GestureEvent, std::int64_t>> heard;
  auto* listener = new Listener(heard);
  ASSERT_EQ(manager().registerListener(listener, GestureEventType{}), 1);
  hold(20, kRest);
  hold(1, {0, -19.6f, 9.8f});
  hold(40, kRest);
  // Which also deletes it.
  EXPECT_EQ(manager().unregisterListener(listener), 1);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].first.kind, GestureEvent::kBegan);
  EXPECT_EQ(heard[1].first.kind, GestureEvent::kEnded);
  EXPECT_NEAR(static_cast<double>(heard[1].second - heard[0].second), 180, 25);
  EXPECT_TRUE(std::isfinite(heard[1].first.amount.X));
  EXPECT_TRUE(std::isfinite(heard[1].first.amount.Y));
}

}  // namespace
}  // namespace test
