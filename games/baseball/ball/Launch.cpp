#include "ball/Launch.h"

#include <algorithm>
#include <cmath>

#include "ball/BaseBall.h"
#include "bat/BaseballBat.h"
#include "common/Random.h"
#include "common/Sounds.h"
#include "common/Text.h"
#include "game/GameBaseBall.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameNoviceTask.h"
#include "scoring/ModeOperations.h"

namespace Corvane {
namespace {

void Pitch(FGameBaseBall& game, ABaseBall& ball, const FVector3& velocity) {
  ball.Velocity = velocity;
  ball.Spin = {0, 0, -2.5f * velocity.Y};
  // The display flatters: it shows five times the true speed.
  game.Hud.ShowPitchSpeed(static_cast<int>(velocity.Y / 20));
}

/// How bat and ball met.
struct Contact {
  /// The bat's grip, moved a random way towards the pitcher.
  FVector3 Grip;
  /// The ball's height above the grip.
  float Height = 0;
  /// Divides the speeds: 1 on the sweet spot, and more away from it.
  float Weakness = 1;
  /// The angle from straight ahead, in radians; negative is left.
  double Angle = 0;
};

struct Speeds {
  float Horizontal, Vertical;
};

struct BatLine {
  FVector3 Grip, Tip;
};

BatLine BatAtContact(ABaseballPawn& batter, const ABaseballBat& bat, bool collision) {
  // Halving the tip point puts a bat that was not swung far off its sweet spot.
  if (collision) return {bat.Location, bat.TipPoint * 0.5f};
  batter.PoseSwing(batter.ContactFrame);
  const BatLine line{bat.Location, bat.TipPoint};
  batter.PoseSwing(batter.SwingFrame);
  return line;
}

Contact MeasureContact(const FVector3& ball, const BatLine& bat) {
  constexpr float kSweetSpot = 70;
  Contact contact{bat.Grip, ball.Z - bat.Grip.Z};
  contact.Grip.Y -= RandomBelow(80);

  const float along = (ball - contact.Grip).Dot((bat.Tip - contact.Grip).SafeNormal());
  const float offset = std::abs(along - kSweetSpot);
  DebugLine(L"XXXXXX before process distance To Best Point %f \n", offset);
  if (offset >= 25) contact.Weakness = std::sqrt(offset < 40 ? offset * 0.5f : offset);
  DebugLine(L"Distance To Best Point %f \n", contact.Weakness);

  const float outward = ball.X - contact.Grip.X;
  const float behind = ball.Y - (contact.Grip.Y - 10);
  SkipRandom();
  DebugLine(L"fatan calcu fBatBallDeltaX: %f, fBatBallDeltaY: %f \n", outward, behind);
  contact.Angle = std::atan(static_cast<double>(behind / (outward < 1e-5 ? 1 : outward)));
  return contact;
}

/// Keeps the ball in front of a bat that was not swung, and gives the speed at which it rises.
float Bunt(ABaseBall& ball, const FVector3& grip, const FVector3& tip) {
  ball.Location.Y = std::min(ball.Location.Y, grip.Y + 0.4f * (tip.Y - grip.Y));
  return ball.Location.Z > grip.Z - 10 + 0.4f * (tip.Z - 15 - grip.Z + 10) ? 200 : -200;
}

Speeds LaunchSpeeds(EPlayMode mode, const Contact& contact, float pitchSpeed, float power) {
  const float height = contact.Height;
  if (mode == PM_FunAccuracy) {
    return {pitchSpeed * 1.15f + 200 + power * 3,
            std::min(1000.0f, std::max(height, 0.0f) * 1600 / 5 + 350)};
  }
  if (mode == PM_FunHit) {
    constexpr float kSteepest = 1615.3846f;
    const float glance = std::abs(height) > 1 ? std::abs(height * 8) : 1;
    return {200 / glance + pitchSpeed + power * 3, std::clamp(height * 550, -kSteepest, kSteepest)};
  }
  const float weakness = contact.Weakness;
  const float lift =
      std::max(height, 2.0f) * 1600 / (3 * weakness * weakness * weakness * weakness);
  return {static_cast<float>(pitchSpeed * 0.7 / weakness + power * 20.0),
          std::min(lift + 500, 2100.0f)};
}

/// A match's hit leaves at a speed that falls off away from the sweet spot, and rises more steeply
/// the higher the ball meets the bat.
Speeds MatchSpeeds(const ABaseBall& ball, const Contact& contact, float pitchSpeed) {
  constexpr float kSweetSpot = 70;
  const float height = ball.GetTopPoint().Z - contact.Grip.Z - 4;
  const FVector3 aim(contact.Grip.X, contact.Grip.Y - 10, 0);
  const float offset = std::abs((ball.Location - aim).Size2D() - kSweetSpot);
  const float speed = (pitchSpeed < 2100 ? 4160 : 3200) / std::max(1.0f, offset * 0.08f);
  const float vertical = std::min(1.0f, height / 18) * speed;
  const float square = speed * speed - vertical * vertical;
  return {square < 0 ? 1 : std::sqrt(square), vertical};
}

void PlayHitEffects(const FLevelActors& actors, ABaseBall& ball) {
  const bool soaring = ball.Velocity.Z > 1700;
  if (AEmitter* spark = soaring ? actors.BestEmitter : actors.OffsetEmitter) {
    spark->PlayEmitter(ball.Location, ball.Rotation);
  }
  ball.SetTracer(true, soaring ? L"qxBallBestTracerEmitter" : L"qxBallOffsetTracerEmitter");
}

}  // namespace

void LaunchPowerPitch(FGameBaseBall& game, ABaseBall* ball) {
  const float speed = game.GameLogic->PitchSpeed;
  const float sideways =
      Logic::GetPitchXOffset(*game.GameLogic) + static_cast<float>(speed * 0.005);
  Pitch(game, *ball, {sideways, speed, -0.025f * speed});
}

void LaunchAccuracyPitch(FGameBaseBall& game, ABaseBall* ball) {
  const float speed = 2450 - RandomBelow(70);
  SkipRandom();
  Pitch(game, *ball, {RandomBelow(10) + 0.004f * speed, speed, -0.024f * speed});
}

void LaunchHitModePitch(FGameBaseBall& game, ABaseBall* ball) {
  const float speed = game.GameLogic->PitchSpeed;
  const int kind = game.Pitcher->InputMode;
  SkipRandom();
  if (kind == PK_Level) return Pitch(game, *ball, {0, speed, 0});

  // A curve starts off to one side and is pulled back to the other.
  const int curve = kind == PK_CurveLeft ? 1 : kind == PK_CurveRight ? -1 : 0;
  const int laneOffset = 25 * (game.Pitcher->PitchLane - PL_Middle);
  SkipRandom();
  const auto sink = static_cast<float>(0.027 - RandomBelow(4) * 0.001);
  const float lead = 0.004f * speed;
  const int scatter = RandomBelow(10);
  const float sideways =
      curve ? scatter + (laneOffset + 100 * curve + lead) : scatter + laneOffset + lead;
  game.Gravity = {-curve * 2 * speed / 1900, 0, 0};
  Pitch(game, *ball, {sideways, speed, -speed * sink});
}

bool LaunchHitBall(FGameBaseBall& game, ABaseBall* ball, bool collision) {
  ABaseballPawn& batter = *game.Batter;
  const ABaseballBat& bat = *game.Actors.Bat;
  const Contact contact = MeasureContact(ball->Location, BatAtContact(batter, bat, collision));
  batter.SlowSwing();
  Sound::Play(contact.Weakness == 1 ? Sound::kHitGood : Sound::kHitBad);

  const bool aimed = game.PlayMode == PM_FunAccuracy || game.PlayMode == PM_FunHit;
  float spread = aimed ? RandomBelow(10) / 10.0f + 0.5f : RandomBelow(8) / 10.0f + 1;
  const bool match = game.PlayMode == PM_Match;
  Speeds speeds = match ? MatchSpeeds(*ball, contact, game.GameLogic->PitchSpeed)
                        : LaunchSpeeds(game.PlayMode, contact, ball->Velocity.Y, batter.SwingValue);
  if (collision) speeds.Vertical = Bunt(*ball, contact.Grip, bat.TipPoint);
  const double angle = contact.Angle * spread;
  ball->Velocity = {static_cast<float>(speeds.Horizontal * std::sin(angle)),
                    static_cast<float>(-speeds.Horizontal * std::cos(angle)), speeds.Vertical};

  // A novice's first hit is a home run, unless the true angle makes it foul.
  if (const auto* task = game.GetLogic<FGameNoviceTask>(); task && task->Hits == 0) {
    ball->Velocity = {-700, -2020, 2100};
    spread = 1.1f;
  }
  ball->Spin = {0, 0, static_cast<float>(ball->Velocity.Y / 1.2)};
  ball->LaunchVelocity = ball->Velocity;
  game.Gravity = {0, 0, GetModeRules(game.PlayMode).Gravity};
  PlayHitEffects(game.Actors, *ball);
  // Where a match's ball lands decides what it is.
  return match || std::abs(std::tan(contact.Angle * spread)) < 1;
}

}  // namespace Corvane
