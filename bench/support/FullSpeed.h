#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// On a virtual machine a processor can run for a second or more at a time at about two thirds of
/// its speed, presumably while the core under it also runs work from outside the machine: work that
/// keeps the processor busy then takes up to three quarters longer, and work that waits on memory
/// hardly longer at all. The two sides of a row rarely slow alike, so such a spell moves a row's
/// median by a quarter or more, and a program short enough to fit in one spell gives a figure of
/// its own. Fixed work, timed before and after each turn on the processor of the thread that
/// measures it, tells the turns taken at full speed from the others. Spells do not slow all work
/// alike: in some, work that branches much, such as the command sockets', takes three quarters
/// longer while plain arithmetic can stay within a quarter of its fastest, so the fixed work has a
/// piece of each kind, and a turn is at full speed only if both pieces are. A processor can also do
/// the same work for a while in about seven tenths of its usual time, and after that the turns of a
/// row that ran at its usual speed throughout all come out slower than the fastest probe.
namespace bench {

/// A processor on which either piece of the probe takes longer than this share of that piece's
/// fastest time is taken to be slowed. The processors are alike, so the fastest of any stands for
/// all of them.
constexpr double kFullSpeed = 1.25;

/// The seconds that each piece of the fixed work took: `plain`, loads, multiplications and
/// additions that do not wait on each other; `branching`, a walk whose every step branches by the
/// bits of a table.
struct Work {
  double plain = 0, branching = 0;
};

/// The least of `a` and `b`, piece by piece.
inline Work fastestOf(const Work& a, const Work& b) {
  return {std::min(a.plain, b.plain), std::min(a.branching, b.branching)};
}

/// Whether each piece of `work` took no longer than `kFullSpeed` of its time in `fastest`.
inline bool nearFastest(const Work& work, const Work& fastest) {
  return work.plain <= kFullSpeed * fastest.plain &&
         work.branching <= kFullSpeed * fastest.branching;
}

/// The fixed work as timed on the processor of the measuring thread.
struct Probe {
  int processor = 0;
  Work seconds;
};

/// One turn of a row: the ratio of its sides, and the probes just before and just after it.
struct ProbedTurn {
  double ratio = 0;
  Probe before, after;
};

/// Whether the turn ran on one processor, which was at full speed at both ends of it.
inline bool atFullSpeed(const ProbedTurn& turn, const Work& fastest) {
  return turn.before.processor == turn.after.processor &&
         nearFastest(turn.before.seconds, fastest) && nearFastest(turn.after.seconds, fastest);
}

/// The ratios of the turns that ran at full speed, in their order, each piece judged against the
/// least of its time in `fastest` and in the turns' own probes.
inline std::vector<double> fullSpeedRatios(const std::vector<ProbedTurn>& turns, Work fastest) {
  for (const ProbedTurn& turn : turns) {
    fastest = fastestOf(fastest, fastestOf(turn.before.seconds, turn.after.seconds));
  }
  std::vector<double> kept;
  for (const ProbedTurn& turn : turns) {
    if (atFullSpeed(turn, fastest)) kept.push_back(turn.ratio);
  }
  return kept;
}

/// The ratios of the turns that ran at about the row's own usual speed, in their order: a row with
/// too few turns at the program's full speed, after a spell faster than full speed or inside a long
/// spell of slowness, is judged against the median of each piece of its own probes, so that a spell
/// over less than half of it is still set aside. A row slowed for half of its probes or more is
/// judged by its slowed speed.
inline std::vector<double> usualSpeedRatios(const std::vector<ProbedTurn>& turns) {
  if (turns.empty()) return {};
  const auto middleOf = [&turns](double Work::*piece) {
    std::vector<double> probes;
    for (const ProbedTurn& turn : turns) {
      probes.push_back(turn.before.seconds.*piece);
      probes.push_back(turn.after.seconds.*piece);
    }
    const auto middle = probes.begin() + static_cast<std::ptrdiff_t>(probes.size() / 2);
    std::ranges::nth_element(probes, middle);
    return *middle;
  };
  const Work usual{middleOf(&Work::plain), middleOf(&Work::branching)};
  std::vector<double> kept;
  for (const ProbedTurn& turn : turns) {
    if (atFullSpeed(turn, usual)) kept.push_back(turn.ratio);
  }
  return kept;
}

/// A row's sides are made afresh for each set of turns, since where their memory and their
/// connections happen to lie weighs on them as much as a moment's noise. A row takes at least
/// `kFewestSets`, and more until it has `kFewestSteadyTurns` turns at full speed whose quartiles
/// lie no further than `kSteadySpread` apart, or until `kMostSets` or `kBudgetSeconds`. The most
/// allows for a machine slowed for half of the time; one that has given hardly a turn at full speed
/// by `kSetsToGiveUp` is taken to stay slowed, and the row stops there to be judged by its own
/// usual speed. A row with fewer than `kFewestReported` turns at full speed goes on until
/// `kLongestSpellSeconds` before it gives up or stops at the most: a spell of slowness here often
/// lasts ten seconds or more, and in one a side that keeps the processor busy can take three
/// quarters longer while one that waits on the kernel's copies slows by a tenth or so, so a row
/// measured slowed gives a figure of its own.
constexpr int kTurnsPerSet = 5;
constexpr int kFewestSets = 3;
constexpr int kSetsToGiveUp = 8;
constexpr int kMostSets = 16;
constexpr double kLongestSpellSeconds = 30;
constexpr std::size_t kFewestSteadyTurns = 15;
/// Fewer turns at full speed than this, and the row's turns are judged by its own usual speed;
/// fewer at that too, and the row reports all of its turns, saying so.
constexpr std::size_t kFewestReported = kTurnsPerSet;
constexpr double kSteadySpread = 0.05;
constexpr double kBudgetSeconds = 40;

/// Whether a row may stop after `sets` sets and `seconds`, with `atFullSpeed` turns taken at full
/// speed, `steady` when their quartiles lie close enough.
inline bool hasTurnsEnough(int sets, double seconds, std::size_t atFullSpeed, bool steady) {
  if (sets < kFewestSets) return false;
  const bool fewAtFullSpeed = atFullSpeed < kFewestReported;
  const bool spellOutlasted = seconds >= kLongestSpellSeconds;
  const bool slowed = sets >= kSetsToGiveUp && fewAtFullSpeed && spellOutlasted;
  const bool most = sets >= kMostSets && (!fewAtFullSpeed || spellOutlasted);
  return steady || slowed || most || seconds > kBudgetSeconds;
}

}  // namespace bench
