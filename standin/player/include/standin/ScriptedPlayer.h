#pragma once

#include <array>
#include <functional>
#include <optional>

#include "standin/Ballpark.h"
#include "standin/Onlooker.h"
#include "standin/Remotes.h"

namespace standin {

/// Plays baseball for one or two people, through their remotes alone.
class ScriptedPlayer {
 public:
  ScriptedPlayer(Corvane::FEngine& engine, Remotes& remotes, BaseballMode mode, int players);

  /// Sends the samples that are due, one every 20 ms, and runs one frame of the engine.
  void step();

  /// Steps until a results page is open; false when that takes longer than any game does.
  bool playToResults();

  /// Each takes effect with the next samples.
  void swing(int player);
  void press(int player, int key);

  /// Gives the y that the ball of a pitch is to have when the swing starts, or nothing to let it
  /// pass. At first it is the timing that suits the mode.
  std::function<std::optional<float>(const PitchReport&)> timing;
  /// Whether the player presses the key that a page waits for, and swings when the game waits.
  bool answersPrompts = true;
  /// How each remote is held between swings.
  std::array<RemoteState, 2> held;

  Onlooker onlooker;

 private:
  /// What a remote is about to do.
  struct Gesture {
    int swingSamples = 0;
    int key = 0;
  };

  void decide();
  void sendSample(int player);
  int batter() const { return onlooker.finishedRounds() % players_; }

  Corvane::FEngine& engine_;
  Remotes& remotes_;
  int players_;
  std::array<Gesture, 2> gestures_;
  float unsentSeconds_ = 0;
  int samples_ = 0;
  /// The ball that has had its swing.
  const Corvane::AActor* swungAt_ = nullptr;
};

}  // namespace standin
