#include "play/Game.h"

namespace test {
namespace {

/// How a game begins on an engine that may have run others.
enum class Entry { Start, Restart, Continue, StartAnew };

/// One engine on which games follow each other, each watched by a scripted player of its own.
class Games {
 public:
  Games(BaseballMode mode, int players, const FString& channel = {})
      : channel_(channel),
        ballpark(sourcePath("standin/data"), 1),
        mode_(mode),
        players_(players) {}
  ~Games() { GRoot.SetNolviaChannel({}); }

  void begin(Entry entry) {
    if (entry == Entry::StartAnew) ballpark.engine.EndGame();
    pitches.clear();
    scores.clear();
    player.emplace(ballpark.engine, remotes, mode_, players_);
    player->onlooker.onPitch = [this](const PitchReport& pitch) { pitches.push_back(pitch); };
    if (entry == Entry::Start || entry == Entry::StartAnew) {
      ASSERT_TRUE(ballpark.engine.StartGame(Ballpark::select(mode_, players_)));
    } else if (entry == Entry::Restart) {
      GRoot.GetGame()->OnRestartGame();
    } else {
      GRoot.GetGame()->ContinueGame();
    }
  }

  /// Steps until `rounds` rounds are over; false when the game never gets there. Keeps what the
  /// game holds as the batter's result as each round closes, before a new series clears it.
  bool playRounds(int rounds) {
    for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
      const int finished = player->onlooker.finishedRounds();
      if (finished > static_cast<int>(scores.size()))
        scores.push_back(heldScore((finished - 1) % players_));
      if (finished >= rounds) return true;
      player->step();
    }
    return false;
  }

  /// The pitches of a round that the bat met.
  int contacts(int round) const {
    return std::ranges::count_if(pitches, [=](const PitchReport& pitch) {
      return pitch.round == round && pitch.verdict != Verdict::Miss;
    });
  }
  int count(Verdict verdict, int round) const {
    return std::ranges::count_if(pitches, [=](const PitchReport& pitch) {
      return pitch.round == round && pitch.verdict == verdict;
    });
  }
  int pitchCount(int round) const {
    return std::ranges::count(pitches, round, &PitchReport::round);
  }

 private:
  struct Channel {
    explicit Channel(const FString& name) {
      GRoot.SetNolviaChannel(name);
      GRoot.SetEnglish(1);
    }
  } channel_;

 public:
  Ballpark ballpark;
  DirectRemotes remotes;
  std::optional<ScriptedPlayer> player;
  std::vector<PitchReport> pitches;
  /// By round, from `playRounds`.
  std::vector<Score> scores;

 private:
  BaseballMode mode_;
  int players_;
};

TEST(Engine, ASecondGameIsWatchedFromItsOwnStartAndShowsNoResultsAtFirst) {
  Games games(BaseballMode::Hit, 1);
  games.begin(Entry::Start);
  ASSERT_TRUE(games.player->playToResults());
  EXPECT_EQ(games.pitches.size(), 30u);

  games.begin(Entry::StartAnew);
  EXPECT_FALSE(Ballpark::showsResults());
  games.player->step();
  EXPECT_EQ(games.pitches.size(), 0u);
  EXPECT_EQ(games.player->onlooker.finishedRounds(), 0);
  ASSERT_TRUE(games.playRounds(1));
  EXPECT_FALSE(Ballpark::showsResults());
  EXPECT_EQ(games.pitches.size(), 30u);
  EXPECT_EQ(games.pitches.front().number, 1);
}

TEST(Series, EverySeriesOfTwoOnTheLoopingChannelBeginsWithTheFirstPlayer) {
  Game game({.mode = BaseballMode::Power, .players = 2, .channel = L"VAZoreve"});
  game.runUntil([&] { return game.player.onlooker.finishedRounds() == 4; });
  for (int round = 0; round < 4; ++round) {
    // The scripted player swings on the remote of player round % 2.
    EXPECT_GE(game.count(Verdict::HomeRun, round), 7) << round;
  }
}

TEST(Series, ANovicesSwingBeforeThePromptIsIgnoredInEveryRound) {
  for (const int players : {1, 2}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    Games games(BaseballMode::Novice, players, L"VAZoreve");
    // With two, round 0 is the first player's, 1 the second player's after the swap, 2 the next
    // series's; alone, round 1 is the next series's.
    for (const auto& [entry, rounds] :
         {std::pair(Entry::Start, players + 1), {Entry::Restart, 1}, {Entry::Continue, 1}}) {
      games.begin(entry);
      games.player->timing = [](const PitchReport& pitch) {
        return std::optional<float>(pitch.number == 1 ? 2419 : 3200);
      };
      ASSERT_TRUE(games.playRounds(rounds));
      for (int round = 0; round < rounds; ++round) {
        const auto first = std::ranges::find_if(games.pitches, [=](const PitchReport& pitch) {
          return pitch.round == round && pitch.number == 1;
        });
        ASSERT_NE(first, games.pitches.end());
        const auto swings = std::ranges::count_if(
            first->sounds, [](const FString& sound) { return sound.View().ends_with(L"Swing"); });
        EXPECT_EQ(swings, 1) << static_cast<int>(entry) << ", round " << round;
        EXPECT_NE(first->verdict, Verdict::Miss) << static_cast<int>(entry) << ", round " << round;
      }
    }
  }
}

struct Row {
  BaseballMode mode;
  int players;
  const wchar_t* channel;
};

int pitchesPerRound(BaseballMode mode) {
  return mode == BaseballMode::Hit ? 30 : 10;
}

int metres(const FString& text) {
  const int space = text.View().rfind(L' ');
  return appStrToInt(text.Mid(space + 1));
}

/// A round's result as worked out from what the player saw: the count that the mode scores, and
/// the metres of its home runs. A shorter hit shows its distance too, and scores nothing. Each
/// distance on screen is cut to whole metres, so a round's falls short by less than 10.
Score seenScore(const Games& games, BaseballMode mode, int round) {
  int sum = 0;
  for (const PitchReport& pitch : games.pitches) {
    if (pitch.round != round) continue;
    if (mode != BaseballMode::Power) {
      sum += appStrToInt(pitch.points.Mid(1));
    } else if (pitch.verdict == Verdict::HomeRun) {
      sum += appStrToInt(pitch.distance);
    }
  }
  switch (mode) {
    case BaseballMode::Power:
      return {games.count(Verdict::HomeRun, round), sum};
    case BaseballMode::Accuracy:
      return {sum};
    case BaseballMode::Hit:
      return {games.count(Verdict::Fair, round)};
    default:
      return {};
  }
}

/// What the results page ought to show for a round.
void expectResult(const Games& games, BaseballMode mode, int round, const FString& text) {
  const Score seen = seenScore(games, mode, round);
  if (mode == BaseballMode::Novice) {
    EXPECT_EQ(text, L"0points");
    return;
  }
  EXPECT_EQ(appStrToInt(text), seen.count) << text;
  if (mode == BaseballMode::Power) {
    EXPECT_NEAR(metres(text), seen.metres + 5, 5) << text;
  }
}

/// What the game ought to hold for a round when it closes.
void expectHeldScore(const Games& games, BaseballMode mode, int round) {
  ASSERT_GT(games.scores.size(), static_cast<std::size_t>(round));
  const Score held = games.scores[round];
  if (mode == BaseballMode::Novice) {
    EXPECT_EQ(held.count, 3);
    return;
  }
  const Score seen = seenScore(games, mode, round);
  EXPECT_EQ(held.count, seen.count);
  if (mode == BaseballMode::Power) {
    EXPECT_NEAR(held.metres, seen.metres + 5, 5);
  }
}

void expectOnePlayersResult(const Games& games, BaseballMode mode) {
  const std::optional<float> result = share().Account.GameResult;
  ASSERT_TRUE(result);
  if (mode == BaseballMode::Power) {
    EXPECT_NEAR(*result, seenScore(games, mode, 0).metres + 5, 5);
  } else if (mode == BaseballMode::Novice) {
    EXPECT_EQ(*result, 3);
  } else {
    expectResult(games, mode, 0, FString::Printf(L"%d", static_cast<int>(*result)));
  }
}

TEST(Series, EveryModeForOneAndTwoPlaysThreeGamesInARowOnOneEngine) {
  // The match is not among them: it stays in its tutorial, where no pitch is thrown.
  const BaseballMode modes[] = {BaseballMode::Power, BaseballMode::Accuracy, BaseballMode::Hit,
                                BaseballMode::Novice};
  std::vector<Row> rows;
  for (const BaseballMode mode : modes) {
    for (const int players : {1, 2}) {
      for (const wchar_t* channel : {L"", L"VAZoreve"}) rows.push_back({mode, players, channel});
    }
  }
  for (const auto& [mode, players, channel] : rows) {
    const bool looping = *channel != 0;
    Games games(mode, players, channel);
    for (const Entry entry : {Entry::Start, Entry::Restart, Entry::Continue}) {
      const std::string where = "mode " + std::to_string(static_cast<int>(mode)) + ", " +
                                std::to_string(players) + " players" +
                                (looping ? ", looping" : "") + ", game " +
                                std::to_string(static_cast<int>(entry) + 1);
      SCOPED_TRACE(where);
      games.begin(entry);
      // On the looping channel a game goes on until it is restarted; two series are played.
      const int rounds = looping ? 2 * players : players;
      if (looping) {
        ASSERT_TRUE(games.playRounds(rounds));
        EXPECT_FALSE(Ballpark::showsResults());
      } else {
        ASSERT_TRUE(games.player->playToResults());
        EXPECT_EQ(games.player->onlooker.finishedRounds(), rounds);
      }
      for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (mode == BaseballMode::Novice) {
          EXPECT_EQ(games.count(Verdict::Fair, round) + games.count(Verdict::HomeRun, round), 3);
        } else {
          EXPECT_EQ(games.pitchCount(round), pitchesPerRound(mode));
          EXPECT_GE(games.contacts(round), games.pitchCount(round) * 7 / 10);
        }
        // No results page comes up there, so the game's own state is read.
        if (looping) expectHeldScore(games, mode, round);
      }
      if (looping) continue;
      if (players == 1) {
        expectOnePlayersResult(games, mode);
      } else {
        ASSERT_EQ(endMenu().Players.Num(), 2);
        for (const int round : {0, 1})
          expectResult(games, mode, round, endMenu().Players[round].ResultText);
      }
    }
  }
}

}  // namespace
}  // namespace test
