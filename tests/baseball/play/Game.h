#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "corvane/Effects.h"
#include "corvane/GameShare.h"
#include "corvane/MiniGame.h"
#include "corvane/Pawn.h"
#include "corvane/Root.h"
#include "corvane/SoundSystem.h"
#include "standin/ScriptedPlayer.h"
#include "support/Folders.h"

namespace test {

using namespace Corvane;
using namespace standin;
using namespace testing;

/// A copy of the game's data for a test to change.
class EditedData {
 public:
  EditedData();

  /// Replaces every match of a regular expression, which must have one.
  EditedData& replace(const std::string& file, const std::string& pattern,
                      const std::string& with = "");
  void remove(const std::string& file);

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
};

struct Setting {
  BaseballMode mode = BaseballMode::Power;
  int players = 1;
  std::uint32_t seed = 1;
  std::filesystem::path data = sourcePath("standin/data");
  FString channel = {};
  /// Runs just before the module is started.
  std::function<void(FStartGameModuleInfo&)> prepare = {};
};

/// The built module, started, with a scripted player in front of it.
class Game {
 public:
  explicit Game(const Setting& setting = {});
  ~Game();

  void run(float seconds);
  /// Gives the seconds until `condition` held, and fails the test when it does not in time.
  float runUntil(const std::function<bool()>& condition, float limit = 600);
  /// Runs until that pitch of the current round is thrown.
  void runToPitch(int number);
  void playToResults();
  /// Presses a key, and waits until the game has had its release too.
  void press(int key, int remote = 0);

  void swingAt(std::function<std::optional<float>(const PitchReport&)> timing) {
    player.timing = std::move(timing);
  }
  void neverSwing();

  AActor& ball() const { return *player.onlooker.ball(); }
  int count(Verdict verdict, int round = 0) const;

  Ballpark ballpark;
  DirectRemotes remotes;
  ScriptedPlayer player;
  /// Those that are over.
  std::vector<PitchReport> pitches;
};

inline FGameShare& share() {
  return *appGetGameShare();
}
inline const WNewTrainEndMenuPanel& trainingPage() {
  return *share().CommonUI.GetNewTrainEndMenuUI();
}
inline const FEndMenu& endMenu() {
  return *share().CommonUI.GetEndMenu();
}

/// A player's result: what the mode counts (home runs in the power mode, else points or hits),
/// and the metres of the home runs.
struct Score {
  int count = 0;
  int metres = 0;
};

/// What the running game holds as the result of player 0 or 1; in the novice's task, the hits of
/// the round under way.
Score heldScore(int player);

/// A timing for the pitches that meet a condition; the others pass.
inline std::optional<float> onlyIf(bool condition, float y) {
  return condition ? std::optional(y) : std::nullopt;
}

/// The actor of the level that has this name.
AActor& actor(const FString& name);
bool isStreaming(const FString& ending);
bool showsGuide();

MATCHER_P2(IsNear, point, tolerance, "") {
  *result_listener << "which is (" << arg.X << ", " << arg.Y << ", " << arg.Z << ")";
  return (arg - point).Size() <= tolerance;
}

}  // namespace test
