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
    player.emplace(ballpark.engine, remotes, mode_, players_);
    player->spectator.onPitch = [this](const PitchReport& pitch) { pitches.push_back(pitch); };
    if (entry == Entry::Start || entry == Entry::StartAnew) {
      ASSERT_TRUE(ballpark.engine.StartGame(Ballpark::select(mode_, players_)));
    } else if (entry == Entry::Restart) {
      GRoot.GetGame()->OnRestartGame();
    } else {
      GRoot.GetGame()->ContinueGame();
    }
  }

  /// Steps until `rounds` rounds are over; false when the game never gets there.
  bool playRounds(int rounds) {
    for (int frame = 0; frame < 60 * 60 * 30; ++frame) {
      if (player->spectator.finishedRounds() >= rounds) return true;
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
  EXPECT_EQ(games.player->spectator.finishedRounds(), 0);
  ASSERT_TRUE(games.playRounds(1));
  EXPECT_FALSE(Ballpark::showsResults());
  EXPECT_EQ(games.pitches.size(), 30u);
  EXPECT_EQ(games.pitches.front().number, 1);
}

TEST(Series, EverySeriesOfTwoOnTheLoopingChannelBeginsWithTheFirstPlayer) {
  Game game({.mode = BaseballMode::Power, .players = 2, .channel = L"VAZoreve"});
  game.runUntil([&] { return game.player.spectator.finishedRounds() == 4; });
  for (int round = 0; round < 4; ++round) {
    // The scripted player swings on the remote of player round % 2.
    EXPECT_GE(game.count(Verdict::HomeRun, round), 7) << round;
  }
}

TEST(Series, ANovicesSwingBeforeThePromptIsIgnoredInEveryRound) {
  Games games(BaseballMode::Novice, 2, L"VAZoreve");
  // Round 0 is the first player's, 1 the second player's after the swap, 2 the next series's.
  for (const auto& [entry, rounds] :
       {std::pair(Entry::Start, 3), {Entry::Restart, 1}, {Entry::Continue, 1}}) {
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

/// What the results page ought to show for a round, worked out from what the player saw.
void expectResult(const Games& games, BaseballMode mode, int round, const FString& text) {
  int sum = 0;
  for (const PitchReport& pitch : games.pitches) {
    if (pitch.round != round) continue;
    sum += mode == BaseballMode::Power ? appStrToInt(pitch.distance)
                                       : appStrToInt(pitch.points.Mid(1));
  }
  switch (mode) {
    case BaseballMode::Power:
      EXPECT_EQ(appStrToInt(text), games.count(Verdict::HomeRun, round)) << text;
      EXPECT_NEAR(metres(text), sum, 10) << text;
      break;
    case BaseballMode::Accuracy:
      EXPECT_EQ(appStrToInt(text), sum) << text;
      break;
    case BaseballMode::Hit:
      EXPECT_EQ(appStrToInt(text), games.count(Verdict::Fair, round)) << text;
      break;
    default:
      EXPECT_EQ(text, L"0points");
  }
}

void expectOnePlayersResult(const Games& games, BaseballMode mode) {
  const std::optional<float> result = share().Account.GameResult;
  ASSERT_TRUE(result);
  if (mode == BaseballMode::Power) {
    int sum = 0;
    for (const PitchReport& pitch : games.pitches) sum += appStrToInt(pitch.distance);
    EXPECT_NEAR(*result, sum + 5, 5);
  } else if (mode == BaseballMode::Novice) {
    EXPECT_EQ(*result, 3);
  } else {
    expectResult(games, mode, 0, FString::Printf(L"%d", static_cast<int>(*result)));
  }
}

TEST(Series, EveryModeForOneAndTwoPlaysThreeGamesInARowOnOneEngine) {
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
        EXPECT_EQ(games.player->spectator.finishedRounds(), rounds);
      }
      for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (mode == BaseballMode::Novice) {
          EXPECT_EQ(games.count(Verdict::Fair, round) + games.count(Verdict::HomeRun, round), 3);
        } else {
          EXPECT_EQ(games.pitchCount(round), pitchesPerRound(mode));
          EXPECT_GE(games.contacts(round), games.pitchCount(round) * 7 / 10);
        }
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
