#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "Commands.h"
#include "EngineLog.h"
#include "ReceiverRemotes.h"
#include "corvane/GameShare.h"
#include "corvane/Root.h"
#include "standin/ScriptedPlayer.h"

namespace host {
namespace {

using standin::BaseballMode;

struct ModeName {
  std::string_view name;
  BaseballMode mode;
};

constexpr ModeName kModes[] = {{"power", BaseballMode::Power},
                               {"accuracy", BaseballMode::Accuracy},
                               {"hit", BaseballMode::Hit},
                               {"novice", BaseballMode::Novice}};

/// In the order of `standin::Verdict`.
constexpr const char* kVerdicts[] = {"miss", "foul", "off target", "fair", "home run"};

BaseballMode parseMode(const std::string& name) {
  const ModeName* found = std::ranges::find(kModes, name, &ModeName::name);
  if (found == std::end(kModes)) {
    throw UsageError("the mode must be power, accuracy, hit or novice, not '" + name + "'");
  }
  return found->mode;
}

void printPitch(const standin::PitchReport& pitch) {
  std::cout << "player " << pitch.round + 1 << ", pitch " << std::setw(2) << pitch.number << ": "
            << pitch.speed << ", " << kVerdicts[static_cast<int>(pitch.verdict)];
  if (!pitch.distance.IsEmpty()) std::cout << ", " << pitch.distance;
  if (!pitch.points.IsEmpty()) std::cout << ", " << pitch.points;
  if (!pitch.hits.IsEmpty()) std::cout << ", hit " << pitch.hits;
  if (pitch.early) std::cout << ", a bit fast";
  if (pitch.late) std::cout << ", a bit slow";
  std::cout << std::endl;
}

/// An award that the account does not define has the id 0, and is left out.
void printTrainingPage(const Corvane::WNewTrainEndMenuPanel& page) {
  for (const Corvane::BehaviourInfo& line : page.Behaviours) {
    if (line.Id == 0) continue;
    std::cout << "  behaviour " << line.Id << ": " << line.Count << " counted, " << line.PointsEach
              << " each\n";
  }
  for (const Corvane::AchievementInfo& line : page.Achievements) {
    if (line.Id == 0) continue;
    std::cout << "  achievement " << line.Id << ": " << (line.Achieved ? "earned" : "not earned")
              << ", worth " << line.Points << "\n";
  }
  std::cout << "  reward: " << page.Total << "\n";
}

void printEndMenu(const Corvane::FEndMenu& menu) {
  for (const Corvane::FEndMenuPlayerInfo& player : menu.Players) {
    std::cout << "  " << player.Name << ": " << player.ResultText
              << (player.Winner ? ", wins\n" : "\n");
  }
  int rank = 0;
  for (const Corvane::FEndMenuPlayerInfo& row : menu.RankList) {
    std::cout << "  rank " << ++rank << ": " << row.Name << ", " << row.ResultText
              << (row.NewRecord ? ", a new record\n" : "\n");
  }
}

void printResults() {
  Corvane::FGameShare& share = *Corvane::appGetGameShare();
  std::cout << "\nResults\n";
  if (share.Account.GameResult) std::cout << "  result: " << *share.Account.GameResult << "\n";
  const Corvane::WNewTrainEndMenuPanel& training = *share.CommonUI.GetNewTrainEndMenuUI();
  training.Shown ? printTrainingPage(training) : printEndMenu(*share.CommonUI.GetEndMenu());
}

}  // namespace

int baseball(Arguments& arguments) {
  const BaseballMode mode = parseMode(arguments.takeOption("--mode").value_or("power"));
  const int players = arguments.takeNumber("--players", 1, 1, 2);
  const int seed = arguments.takeNumber("--seed", 1, 0, INT_MAX);
  arguments.expectEnd();

  // The rest of the engine's log matters only when something goes wrong.
  const EngineLog log;

  Corvane::GRoot.SetEnglish(1);
  ReceiverRemotes remotes;
  standin::Ballpark ballpark(STANDIN_DATA_FOLDER, seed);
  if (!ballpark.engine.StartGame(standin::Ballpark::select(mode, players))) {
    throw std::runtime_error("the game did not start" + log.lines());
  }
  standin::ScriptedPlayer player(ballpark.engine, remotes, mode, players);
  player.onlooker.onPitch = printPitch;
  if (!player.playToResults()) throw std::runtime_error("the game never reached its results page");
  printResults();
  return EXIT_SUCCESS;
}

}  // namespace host
