#include "corvane/Camera.h"
#include "play/Game.h"
#include "support/Peer.h"

namespace test {
namespace {

constexpr auto kBat = L"Bat_T_Orvik_Fb_props";

FVector3 batAxis() {
  return actor(kBat).Rotation.ToMatrix().GetRow(2);
}

const AEmitter& emitter(const FString& name) {
  return static_cast<AEmitter&>(actor(name));
}

bool hasContact(const Game& game) {
  const PitchReport& pitch = *game.player.onlooker.pitch();
  return pitch.heard(L"Hit_Good") || pitch.heard(L"Hit_Bad");
}

TEST(Power, TenPitchesPassABatterWhoDoesNotSwing) {
  Game game;
  game.neverSwing();
  for (int number = 1; number <= 10; ++number) {
    game.runToPitch(number);
    EXPECT_EQ(game.ball().Location, FVector3(-462.83f, 1799.33f, -192));
    EXPECT_THAT(appStrToInt(textOf(L"BallVel")), AllOf(Ge(107), Le(112)));
    EXPECT_EQ(isVisible(L"WaveTipImg"), number <= 3);
    EXPECT_NEAR(game.runUntil([&] { return game.ball().Location.Y > 4100; }), 1.055, 0.035);
    EXPECT_EQ(findWindow(FString::Printf(L"Ball%d", number))->GetFrame(), 17);
  }
  game.playToResults();
  EXPECT_EQ(game.count(Verdict::Miss), 10);
  EXPECT_EQ(share().Account.GameResult, 0);
  EXPECT_TRUE(isStreaming(L"ScoreListBgm"));
}

TEST(Power, ASwingNeedsMoreThanThirty) {
  Game game;
  const auto& sounds = GRoot.GetSoundSystem()->Played;
  game.player.answersPrompts = false;
  game.player.held[0].acceleration = {39, 30, 0};
  game.run(0.5f);
  EXPECT_EQ(sounds.Num(), 0);
  game.player.held[0].acceleration.Y = -30.1f;
  game.run(0.1f);
  ASSERT_EQ(sounds.Num(), 1);
  EXPECT_TRUE(sounds.Entries()[0].View().ends_with(L"Swing"));
}

TEST(Power, TimedSwingsAreHomeRunsThatFlyAsCalculated) {
  Game game;
  game.runToPitch(1);
  const float pitchStart = game.ball().Location.Y;
  game.player.step();
  const float pitchSpeed = (game.ball().Location.Y - pitchStart) / FEngine::kFrameSeconds;
  game.runUntil([&] { return hasContact(game); });
  const FVector3 contact = game.ball().Location;
  game.player.step();
  const FVector3 heading = game.ball().Location - contact;
  EXPECT_EQ(emitter(L"BestHit").Played.Num(), 1);
  EXPECT_EQ(actor(L"BestTracer0").Location, game.ball().Location);
  EXPECT_FALSE(actor(L"Ghost9").Hidden);

  game.run(2);
  const ACamera& camera = *GRoot.GetViewport()->GetCamera();
  const FVector3 toBall = (game.ball().Location - camera.Location).SafeNormal();
  EXPECT_GT(camera.Rotation.ToMatrix().GetRow(0).Dot(toBall), 0.95);

  game.playToResults();
  std::vector<std::string> launch;
  for (const float value :
       {pitchSpeed, 1600 / 30.0f, contact.X, contact.Y, contact.Z, heading.X, heading.Y}) {
    launch.push_back(std::to_string(value));
  }
  Peer flight = Peer::python("home_run.py", launch);
  EXPECT_NEAR(appStrToInt(game.pitches[0].distance) + 0.5, std::stod(flight.readLine()), 1);
  EXPECT_EQ(flight.wait(), 0);

  EXPECT_GE(game.count(Verdict::HomeRun), 8);
  int metres = 0;
  for (const PitchReport& pitch : game.pitches) {
    if (pitch.verdict != Verdict::HomeRun) continue;
    EXPECT_THAT(appStrToInt(pitch.distance), AllOf(Ge(178), Le(202)));
    metres += appStrToInt(pitch.distance);
  }
  EXPECT_NEAR(*share().Account.GameResult, metres + 5, 5);
}

TEST(Power, AHomeRunMarksItsBallAndBouncesWithHalfItsSpeed) {
  Game game;
  game.swingAt([](const PitchReport& pitch) { return onlyIf(pitch.number == 1, 3200); });
  game.runToPitch(1);
  game.runUntil([&] { return hasContact(game); });
  const AActor& ball = game.ball();
  float before = 0, fall = 0;
  game.runUntil([&] {
    if (ball.Location.Z > -305.44f) fall = std::exchange(before, ball.Location.Z) - ball.Location.Z;
    return ball.Location.Z <= -305.44f;
  });
  EXPECT_FLOAT_EQ(ball.Location.Z, -305.45f);
  EXPECT_NEAR(actor(L"Shadow0").DrawScale->X, 0.7 * (1 + 305.45 / 500), 1e-4);
  EXPECT_EQ(emitter(L"GrassDust").Played.Num(), 1);
  EXPECT_EQ(emitter(L"SandDust").Played.Num(), 0);
  game.player.step();
  EXPECT_NEAR(ball.Location.Z + 305.45f, fall / 2, 0.3);
  game.run(1);
  EXPECT_EQ(findWindow(L"Ball1")->GetFrame(), 32);
  EXPECT_TRUE(actor(L"BestTracer0").Hidden);
}

TEST(Power, EarlyAndLateSwingsMissWithTheirOwnHints) {
  Game game;
  game.swingAt([](const PitchReport& pitch) { return pitch.number % 2 ? 2800 : 3600; });
  game.runToPitch(5);
  for (const PitchReport& pitch : game.pitches) {
    EXPECT_EQ(pitch.verdict, Verdict::Miss);
    EXPECT_EQ(pitch.early, pitch.number % 2 == 1);
    EXPECT_EQ(pitch.late, pitch.number % 2 == 0);
  }
}

TEST(Power, TheHintFlagMakesEveryPitchWaitForTheSwing) {
  Game game;
  GRoot.GetGame()->StartInfo.ShowHint = 1;
  game.neverSwing();
  game.playToResults();
  EXPECT_EQ(game.count(Verdict::Miss), 0);
}

TEST(Power, ABatHeldIntoThePitchBuntsAndThenFollowsTheRemoteAgain) {
  Game game;
  game.neverSwing();
  game.run(0.1f);
  EXPECT_THAT(batAxis(), IsNear(FVector3(0, 0, 1), 0.01));

  // About 80 degrees towards the plate.
  game.player.held[0].acceleration = {0, 9.65f, 1.7f};
  game.runToPitch(1);
  EXPECT_THAT(batAxis(), IsNear(FVector3(0.985f, 0, 0.174f), 0.05));
  game.runUntil([&] { return hasContact(game); }, 1);
  EXPECT_FALSE(game.player.onlooker.pitch()->heard(L"Swing"));
  game.runToPitch(2);
  EXPECT_LT(appStrToInt(game.pitches[0].distance), 5);

  game.player.held[0] = {};
  game.run(4);
  EXPECT_THAT(batAxis(), IsNear(FVector3(0, 0, 1), 0.05));
  EXPECT_THAT(actor(kBat).Location, IsNear(FVector3(-532, 3706, -245), 0.1));
}

TEST(Power, TheBatIsKeptOutOfTheGroundAndTheBatter) {
  // Each tilt is swept once round the vertical: one dips the tip, the other crosses the body.
  for (const FVector3 up : {FVector3(0, 0.6f, -0.8f), FVector3(0, 0.87f, 0.5f)}) {
    Game game;
    game.player.answersPrompts = false;
    game.player.held[0].acceleration = up * 9.8f;
    game.run(5);
    game.player.held[0].angularRate = up;
    float highest = -245;
    for (int frame = 0; frame < 400; ++frame) {
      game.player.step();
      highest = std::max(highest, actor(kBat).Location.Z);
    }
    EXPECT_GT(highest, -240) << up.Z;
  }
}

TEST(Power, OneSeedPlaysAlikeOnEveryTarget) {
  Game game({.seed = 2024});
  game.playToResults();
  std::wstring story;
  for (const PitchReport& pitch : game.pitches)
    story += (pitch.speed + L": " + pitch.distance + L"; ").View();
  EXPECT_EQ(story,
            L"108 m/s: 182 m; 111 m/s: 184 m; 111 m/s: 184 m; 111 m/s: 184 m; 111 m/s: 184 m; "
            L"111 m/s: 184 m; 108 m/s: 182 m; 108 m/s: 182 m; 108 m/s: 182 m; 109 m/s: 182 m; ");
}

}  // namespace
}  // namespace test
