#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "corvane/Actor.h"

namespace standin {

enum class Verdict { Miss, Foul, OffTarget, Fair, HomeRun };

/// The sounds of one pitch and the texts that the game's windows showed for it; a text stays
/// empty when its window stayed hidden.
struct PitchReport {
  /// Whether a sound whose path ends with `ending` was played.
  bool heard(const Corvane::FString& ending) const;

  /// `round` counts from 0, `number` from 1.
  int round = 0;
  int number = 0;
  Corvane::FString speed;
  Verdict verdict = Verdict::Miss;
  Corvane::FString distance;
  Corvane::FString points;
  /// The hit counter's text, when this pitch changed it.
  Corvane::FString hits;
  /// Whether the early or the late swing image played.
  bool early = false;
  bool late = false;
  std::vector<Corvane::FString> sounds;
};

/// Follows a baseball game from outside: it reads the game's windows, the sounds that the engine
/// recorded and where the balls are, and never looks inside the module.
class Spectator {
 public:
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
