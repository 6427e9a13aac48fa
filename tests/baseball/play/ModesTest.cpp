#include "play/Game.h"

namespace test {
namespace {

TEST(Accuracy, ThePointsAtThreeTargetsAddUp) {
  Game game({.mode = BaseballMode::Accuracy});
  for (const auto& [number, yaw] : {std::pair(1, 0), {4, 0}, {5, -6241}, {8, 6241}}) {
    game.runToPitch(number);
    EXPECT_EQ(actor(L"ScorePlate").Rotation.Yaw, yaw);
    game.run(2);
    EXPECT_FALSE(actor(L"Arrow").Hidden);
  }
  game.playToResults();
  EXPECT_TRUE(actor(L"Arrow").Hidden);

  int total = 0, best = 0;
  for (const PitchReport& pitch : game.pitches) {
    total += appStrToInt(pitch.points.Mid(1));
    best += pitch.points == L"+8";
    EXPECT_EQ(pitch.heard(L"Grade_Best"), pitch.points == L"+8");
  }
  EXPECT_EQ(game.pitches.size(), 10u);
  EXPECT_GE(total, 30);
  EXPECT_EQ(share().Account.GameResult, total);
  EXPECT_EQ(trainingPage().Behaviours[0].Count, best);
}

TEST(Accuracy, EarlySwingsGoLeftAndLateOnesRight) {
  for (const auto& [y, side] : {std::pair(3070, -1), {3290, 1}}) {
    Game game({.mode = BaseballMode::Accuracy});
    game.swingAt([y = y](const PitchReport&) { return y; });
    float drift = 0;
    for (int number = 1; number <= 10; ++number) {
      game.runToPitch(number);
      game.run(2);
      drift += (game.ball().Location - actor(L"ScorePlate").Location).SafeNormal().X / 10;
    }
    EXPECT_GT(drift * side, 0.2);
  }
}

TEST(Accuracy, ThreeHitsInARowOffTargetAreAnAchievement) {
  Game game({.mode = BaseballMode::Accuracy, .seed = 3});
  game.swingAt([](const PitchReport& pitch) { return onlyIf(pitch.number >= 8, 3070); });
  game.playToResults();
  EXPECT_THAT(game.pitches[0].sounds, IsEmpty());
  EXPECT_EQ(game.count(Verdict::OffTarget), 3);
  EXPECT_EQ(share().Account.GameResult, 0);
  EXPECT_THAT(trainingPage().Achievements,
              ElementsAre(FieldsAre(_, 1, _, 127008), FieldsAre(_, 0, _, 127009),
                          FieldsAre(_, 0, _, 127010)));
}

TEST(Hit, PitchesGetHarderAndAMissClosesTheCombo) {
  Game game({.mode = BaseballMode::Hit});
  game.swingAt([](const PitchReport& pitch) { return onlyIf(pitch.number != 13, 3150); });
  for (int number = 1; number <= 30; ++number) {
    game.runToPitch(number);
    EXPECT_EQ(game.ball().GetName(), FString::Printf(L"Ball%d", (number - 1) % 10));
    EXPECT_EQ(appStrToInt(textOf(L"BallLeft")), 30 - number);
    const int hits = appStrToInt(textOf(L"CatchNum"));
    EXPECT_EQ(textOf(L"BallVel"), hits < 10 ? L"110" : L"120");
    if (number == 13) {
      EXPECT_EQ(textOf(L"BatterHitNum"), L"12");
    }
    if (number == 14) {
      EXPECT_EQ(findWindow(L"BatterHitFrame")->GetFrame(), 33);
    }
    const float start = game.ball().Location.X;
    game.run(0.1f);
    EXPECT_EQ(game.ball().Location.X - start > 5, hits >= 5) << number;
  }
  game.playToResults();
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(game.pitches[i].heard(FString::Printf(L"Grade_Combo%d", std::min(i + 1, 8)))) << i;
    EXPECT_EQ(game.pitches[i].heard(L"6ComboMore"), i >= 5);
  }
  EXPECT_TRUE(game.pitches[12].heard(L"Disappoint"));
  EXPECT_TRUE(game.pitches[13].heard(L"Grade_Combo1"));
  EXPECT_GE(game.count(Verdict::Fair), 25);
  EXPECT_EQ(share().Account.GameResult, game.count(Verdict::Fair));
  EXPECT_GE(trainingPage().Behaviours[1].Count, 12);
}

TEST(Novice, TheFirstPitchWaitsForTheSwing) {
  Game game({.mode = BaseballMode::Novice});
  game.runToPitch(1);
  game.player.answersPrompts = false;
  game.player.swing(0);
  game.runUntil([] { return isVisible(L"AlphaFrame"); }, 1);
  EXPECT_FALSE(game.player.onlooker.pitch()->heard(L"Swing"));
  const FVector3 hanging = game.ball().Location;
  EXPECT_THAT(hanging.Y, AllOf(Gt(3320.7), Lt(3360)));
  game.run(20);
  EXPECT_EQ(game.ball().Location, hanging);

  game.player.answersPrompts = true;
  game.runUntil([] { return isVisible(L"BallDistance"); });
  const FVector3 contact = game.ball().Location;
  game.player.step();
  EXPECT_THAT((game.ball().Location - contact) * 60, IsNear(FVector3(-700, -2020, 2095), 1));
  game.runUntil([] { return textOf(L"TaskHittedNum") == L"1"; });
  EXPECT_EQ(textOf(L"BallDistance"), L"150 m");

  game.playToResults();
  EXPECT_EQ(game.count(Verdict::HomeRun) + game.count(Verdict::Fair), 3);
  EXPECT_EQ(share().Account.GameResult, 3);
  GRoot.GetGame()->ContinueGame();
  EXPECT_TRUE(showsGuide());
  EXPECT_FALSE(Ballpark::showsResults());
}

TEST(Novice, ARestartEndsTheWait) {
  Game game({.mode = BaseballMode::Novice});
  game.runUntil([] { return isVisible(L"AlphaFrame"); });
  GRoot.GetGame()->OnRestartGame();
  EXPECT_FALSE(isVisible(L"AlphaFrame"));
  game.playToResults();
}

TEST(Novice, BothPlayersGetTheirTurnInEveryGame) {
  Game game({.mode = BaseballMode::Novice, .players = 2});
  game.playToResults();
  EXPECT_THAT(endMenu().Players, Each(Field(&FEndMenuPlayerInfo::ResultText, L"0points")));
  GRoot.GetGame()->OnRestartGame();
  game.playToResults();
  for (int round = 0; round < 4; ++round) {
    EXPECT_EQ(game.count(Verdict::HomeRun, round) + game.count(Verdict::Fair, round), 3);
  }
}

}  // namespace
}  // namespace test
