#include <malloc.h>

#include <memory>
#include <stdexcept>

#include "corvane/Effects.h"
#include "corvane/MiniGame.h"
#include "corvane/Root.h"
#include "corvane/SoundSystem.h"
#include "standin/ScriptedPlayer.h"
#include "support/Ratio.h"

namespace {

using namespace standin;

/// The built module, playing one game after another.
class Season {
 public:
  explicit Season(BaseballMode mode) : player_(ballpark_.engine, remotes_, mode, 1) {
    if (!ballpark_.engine.StartGame(Ballpark::select(mode, 1)))
      throw std::runtime_error("the module did not start");
  }

  /// Gives the frames that the games took.
  int play(int games) {
    int frames = 0;
    for (int game = 0; game < games; ++game) {
      for (; !Ballpark::showsResults(); ++frames) player_.step();
      Corvane::GRoot.GetGame()->OnRestartGame();
    }
    return frames;
  }

 private:
  Ballpark ballpark_{DATA_FOLDER, 1};
  DirectRemotes remotes_;
  ScriptedPlayer player_;
};

/// A frame's time, as the mean over whole games.
bench::Sides shareOfFrame(BaseballMode mode) {
  const auto season = std::make_shared<Season>(mode);
  constexpr int kGames = 10;
  const double framesPerGame = season->play(kGames) / double{kGames};
  const bench::Sample game = bench::secondsPerCall([season] { season->play(1); });
  return {[game, framesPerGame] { return game() / framesPerGame; },
          bench::constant(Corvane::FEngine::kFrameSeconds)};
}

const bench::Ratio power(
    "baseball, power mode: a frame with engine, input and player on one thread / a 60 Hz frame",
    bench::atMost(0.01), [] { return shareOfFrame(BaseballMode::Power); });

const bench::Ratio hit(
    "baseball, hit mode: a frame with engine, input and player on one thread / a 60 Hz frame",
    bench::atMost(0.01), [] { return shareOfFrame(BaseballMode::Hit); });

/// The bytes on the heap, less what the stand-in engine records for tests.
double heapInUse() {
  Corvane::GRoot.GetSoundSystem()->Played.Empty();
  Corvane::appGetGameShare()->Analytics.Empty();
  Corvane::appGetGameShare()->Net.SentAchievements.Empty();
  for (Corvane::AActor* emitter : findActors(L"AEmitter"))
    static_cast<Corvane::AEmitter*>(emitter)->Played.Empty();
  return mallinfo2().uordblks;
}

const bench::Ratio memory("baseball: heap in use after 400 games / after 150", bench::atMost(1.01),
                          [] {
                            Season season(BaseballMode::Power);
                            // Caches and capacities settle during the first hundred games.
                            season.play(150);
                            const double before = heapInUse();
                            season.play(250);
                            return heapInUse() / before;
                          });

}  // namespace
