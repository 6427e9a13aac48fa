#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "corvane/Actor.h"

namespace standin {

/// How a pitch turned out, told apart by the sounds that followed it.
enum class Verdict { Miss, Foul, OffTarget, Fair, HomeRun };

/// Everything the scripted player noticed about one pitch. Texts are copied from the screen while
/// the pitch lasts; one whose window never showed is left empty.
struct PitchReport {
  /// Whether a sound whose path ends with `ending` was played.
  bool heard(const Corvane::FString& ending) const;

  /// The first round is 0 and its first pitch is 1.
  int round = 0;
  int number = 0;
  Corvane::FString speed;
  Verdict verdict = Verdict::Miss;
  Corvane::FString distance;
  Corvane::FString points;
  /// Set only when this pitch moved the hit counter.
  Corvane::FString hits;
  /// Whether the swing was flagged on screen as too early or too late.
  bool early = false;
  bool late = false;
  std::vector<Corvane::FString> sounds;
};

/// Keeps track of a baseball game for the scripted player without touching the game module: it
/// looks at the windows on screen, the sounds the engine has played and where the balls lie.
class Onlooker {
 public:
  /// Listens from here on: the engine's journal may hold the sounds of an earlier game.
  Onlooker();

  /// To be called after every frame.
  void watch();

  /// The pitch that was thrown last, until the next one or the end of the round.
  const std::optional<PitchReport>& pitch() const { return pitch_; }
  /// The ball of that pitch, or null.
  Corvane::AActor* ball() const { return ball_; }
  int finishedRounds() const { return rounds_; }

  /// Hears of each pitch when it is over.
  std::function<void(const PitchReport&)> onPitch;

 private:
  void hear(const Corvane::FString& sound);
  void beginPitch();
  void readDisplay(PitchReport& pitch);
  void endPitch();

  std::size_t soundsHeard_ = 0;
  int rounds_ = 0;
  int pitches_ = 0;
  std::optional<PitchReport> pitch_;
  Corvane::AActor* ball_ = nullptr;
  Corvane::FString hitsBefore_;
};

}  // namespace standin
