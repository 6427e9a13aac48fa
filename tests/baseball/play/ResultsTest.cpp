#include "Replies.h"
#include "play/Game.h"

namespace test {
namespace {

FString storedScore(int character, const FString& key = L"HomeRun") {
  FString text;
  share().Scores.GetScore(character, key, text);
  return text;
}

/// Has each player swing at that many pitches.
void swingAtFirst(Game& game, int first, int second, float y) {
  game.swingAt([=](const PitchReport& pitch) {
    return onlyIf(pitch.number <= (pitch.round % 2 ? second : first), y);
  });
}

auto isRow(const FString& name, const FString& text, bool marked = false) {
  return AllOf(Field(&FEndMenuPlayerInfo::Name, name), Field(&FEndMenuPlayerInfo::ResultText, text),
               Field(&FEndMenuPlayerInfo::NewRecord, marked));
}

std::vector<int> sentAchievements() {
  std::vector<int> ids;
  for (const auto& sent : share().Net.SentAchievements.Entries()) ids.push_back(sent.Id);
  return ids;
}

TEST(TwoPlayers, TheSecondRoundAnswersOnlyToTheSecondRemote) {
  Game game({.mode = BaseballMode::Hit, .players = 2});
  swingAtFirst(game, 1, 0, 3150);
  game.runUntil([&] { return game.player.onlooker.finishedRounds() == 1; });
  game.player.answersPrompts = false;
  game.run(3);
  game.press(RemoteState::kConfirmKey, 0);
  EXPECT_FALSE(isVisible(L"HitFrame"));
  game.press(RemoteState::kConfirmKey, 1);
  EXPECT_TRUE(isVisible(L"HitFrame"));
  for (const int number : {1, 2, 3}) {
    game.runToPitch(number);
    game.runUntil([&] { return game.ball().Location.Y > 3110; });
    game.player.swing(number == 1 ? 0 : 1);
  }
  game.playToResults();
  EXPECT_FALSE(game.pitches[30].heard(L"Swing"));

  EXPECT_THAT(endMenu().Players, ElementsAre(isRow(L"Tom", L"1 point"), isRow(L"Bo", L"2 points")));
  EXPECT_FALSE(endMenu().Players[0].Winner);
  EXPECT_TRUE(endMenu().Players[1].Winner);
  EXPECT_THAT(endMenu().RankList,
              ElementsAre(isRow(L"Bo", L"2 points", true), isRow(L"Ada", L"1 point", true)));
  EXPECT_EQ(storedScore(1, L"ScoreHit"), L"2");
  EXPECT_EQ(share().Account.GameResult, std::nullopt);
  EXPECT_THAT(sentAchievements(), Contains(128007));
}

TEST(TwoPlayers, ATieHasNoWinnerAndTheRankListIsSorted) {
  Game game({.players = 2, .prepare = [](auto&) {
               const wchar_t* const scores[] = {L"1a95", L"a200", L"2a100", L"2a120", L"3a75"};
               for (int i = 0; i < 5; ++i) share().Scores.SaveScore(i, L"HomeRun", scores[i]);
             }});
  game.neverSwing();
  game.playToResults();
  EXPECT_THAT(endMenu().Players, Each(Field(&FEndMenuPlayerInfo::Winner, 0)));
  EXPECT_THAT(endMenu().RankList,
              ElementsAre(isRow(L"Esme", L"3HRs 75m"), isRow(L"Dai", L"2HRs 120m"),
                          isRow(L"Cleo", L"2HRs 100m"), isRow(L"Ada", L"1HR 95m"),
                          isRow(L"Bo", L"0HR 0m", true)));
  EXPECT_EQ(storedScore(1), L"0a0");
}

TEST(TwoPlayers, OnlyABetterResultReplacesARecord) {
  const auto play = [](const FString& stored, int secondCharacter) {
    Game game({.players = 2, .prepare = [&](auto&) {
                 if (!stored.IsEmpty()) share().Scores.SaveScore(0, L"HomeRun", stored);
                 share().Pawns.SecondCharacter = secondCharacter;
               }});
    swingAtFirst(game, 2, 1, 3200);
    game.playToResults();
    EXPECT_TRUE(endMenu().Players[0].Winner);
    return std::pair(storedScore(0), endMenu().RankList[0].NewRecord != 0);
  };
  const FString result = play({}, 1).first;
  ASSERT_EQ(result.Left(2), L"2a");
  EXPECT_THAT(play(FString::Printf(L"2a%d", appStrToInt(result.Mid(2)) - 1), 1),
              Pair(result, true));
  EXPECT_THAT(play(L"1a9999", 1), Pair(result, true));
  EXPECT_THAT(play(result, 1), Pair(result, false));
  EXPECT_THAT(play({}, 0), Pair(result, true));
}

TEST(Awards, TheResultsPageAddsUpCappedBehavioursAndAchievements) {
  Game game({.mode = BaseballMode::Hit, .prepare = [](auto&) {
               share().Account.Awards.Set(28,
                                          {{{128005, 5, 100}, {128006, 13, 1000}, {126001, 1, 7}},
                                           {{828000, 10, 0, 3}, {828001, 99, 5, 0}}});
             }});
  game.swingAt([](const PitchReport& pitch) { return onlyIf(pitch.number <= 12, 3150); });
  game.playToResults();
  EXPECT_THAT(trainingPage().Behaviours,
              ElementsAre(FieldsAre(_, 12, 3, 828000), FieldsAre(_, 12, 0, 828001)));
  EXPECT_THAT(trainingPage().Achievements,
              ElementsAre(FieldsAre(_, 1, 100, 128005), FieldsAre(_, 0, 1000, 128006),
                          FieldsAre(_, 0, 0, 0)));
  EXPECT_EQ(trainingPage().Total, 30 + 5 + 100);
  EXPECT_EQ(storedScore(0, L"ScoreHit"), L"");

  GRoot.GetGame()->OnRestartGame();
  game.neverSwing();
  game.playToResults();
  EXPECT_EQ(trainingPage().Total, 5 + 100);
  EXPECT_THAT(sentAchievements(), ElementsAre(128005, 128005));
}

TEST(Awards, EachIsShownOnceAndSentOnlyWhenLoggedIn) {
  EditedData data;
  data.replace("Baseball/baseballskeletalmesh/BaseballAnim.OMeshAnimation",
               R"(<Notify frame="0.1")", R"(<Notify frame="0.05" name="FSReally"/>$&)");
  for (const int status : {2, 1}) {
    Game game(
        {.data = data.path(), .prepare = [status](auto&) { share().Accounts.Status = status; }});
    // Three pitches let by, then a special pitch hit far.
    game.swingAt([](const PitchReport& pitch) { return onlyIf(pitch.number > 3, 3200); });
    for (const wchar_t* popup : {L"JDSL", L"YLMB", L"QLB"})
      game.runUntil([=] { return isVisible(popup); });
    game.playToResults();
    const std::vector<int> earned{126001, 126002, 126004};
    EXPECT_EQ(sentAchievements(), status == 2 ? earned : std::vector<int>());
    EXPECT_EQ(trainingPage().Total, 3 * game.count(Verdict::HomeRun) + 100 + 20 + 40 + 30);
  }
}

TEST(Awards, NoneIsEarnedWithoutItsDefinition) {
  Game game({.prepare = [](auto&) { share().Account.Awards.Empty(); }});
  game.playToResults();
  EXPECT_THAT(trainingPage().Achievements, Each(Field(&AchievementInfo::Achieved, 0)));
  EXPECT_THAT(sentAchievements(), IsEmpty());
  EXPECT_EQ(trainingPage().Total, 0);
}

TEST(ServerReplies, OnlyASavedResultReplacesTheRecord) {
  Game game;
  AccountBS4Data record;
  share().Account.BS4Record = &record;
  for (const auto& [result, bytesLost, taken] :
       {std::tuple(-1, 0, false), {0, 1, false}, {0, 0, true}}) {
    CCmdGZ_SaveResultReply reply;
    reply.BS4Data.Integer1 = result;
    reply.BS4Data.Integer2 = 77;
    deliver(reply, bytesLost);
    EXPECT_EQ(record.Integer2, taken ? 77 : 0);
  }
}

}  // namespace
}  // namespace test
