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

}  // namespace
}  // namespace test
