#include "standin/ScriptedPlayer.h"

#include <algorithm>
#include <utility>

namespace standin {

using namespace Corvane;

namespace {

constexpr float kSampleSeconds = 0.02f;
constexpr int kSamplesPerSwing = 2;
constexpr int kSamplesPerGlance = 30;
constexpr FVector3 kSwingAcceleration{0, 40, 0};
constexpr int kMostFrames = 60 * 60 * 15;

/// A swing can start only with a sample, so it is begun half a sample's flight early.
constexpr float kLead = 22;

/// An early swing sends the ball left, and a late one right.
std::optional<float> goodTiming(BaseballMode mode) {
  if (mode == BaseballMode::Novice && textOf(L"TaskHittedNum") == L"0") return std::nullopt;
  if (mode == BaseballMode::Hit) return 3150;
  if (mode != BaseballMode::Accuracy) return 3200;
  const TArray<AActor*> plates = findActors(L"AScorePlate");
  const int yaw = plates.IsEmpty() ? 0 : plates[0]->Rotation.Yaw;
  return yaw < 0 ? 3050 : yaw > 0 ? 3250 : 3150;
}

bool waitsForKey() {
  constexpr const wchar_t* kPages[] = {L"WGuideBaseballPowerPanel", L"WGuideBaseballAccuratePanel",
                                       L"WGuideBaseballSeriesPanel"};
  // The novice's round leaves the hints of the ready page on the screen.
  return std::ranges::any_of(kPages, isVisible) ||
         (isVisible(L"AdjustWord") && !isVisible(L"Start"));
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(FEngine& engine, Remotes& remotes, BaseballMode mode, int players)
    : timing([mode](const PitchReport&) { return goodTiming(mode); }),
      engine_(engine),
      remotes_(remotes),
      players_(players) {}

void ScriptedPlayer::step() {
  for (unsentSeconds_ += FEngine::kFrameSeconds; unsentSeconds_ >= kSampleSeconds;
       unsentSeconds_ -= kSampleSeconds) {
    decide();
    for (int player = 0; player < players_; ++player) sendSample(player);
  }
  engine_.Tick();
  onlooker.watch();
}

bool ScriptedPlayer::playToResults() {
  for (int frame = 0; frame < kMostFrames && !Ballpark::showsResults(); ++frame) step();
  return Ballpark::showsResults();
}

void ScriptedPlayer::swing(int player) {
  gestures_.at(player).swingSamples = kSamplesPerSwing;
}

void ScriptedPlayer::press(int player, int key) {
  gestures_.at(player).key = key;
}

void ScriptedPlayer::decide() {
  if (answersPrompts && ++samples_ % kSamplesPerGlance == 0) {
    if (waitsForKey()) press(batter(), RemoteState::kConfirmKey);
    if (isVisible(L"AlphaFrame")) swing(batter());
  }
  const AActor* ball = onlooker.ball();
  if (!ball) swungAt_ = nullptr;
  const std::optional<PitchReport>& pitch = onlooker.pitch();
  if (ball == swungAt_ || !pitch) return;
  const std::optional<float> y = timing(*pitch);
  if (y && ball->Location.Y < *y - kLead) return;
  if (y) swing(batter());
  swungAt_ = ball;
}

void ScriptedPlayer::sendSample(int player) {
  Gesture& gesture = gestures_[player];
  RemoteState state = held[player];
  state.keys |= std::exchange(gesture.key, 0);
  if (gesture.swingSamples > 0) {
    --gesture.swingSamples;
    state.acceleration = kSwingAcceleration;
  }
  remotes_.send(player, state);
}

}  // namespace standin
