#pragma once

#include <algorithm>
#include <vector>

/// On a virtual machine a processor can run for a second or more at a time at about two thirds of
/// its speed, presumably while the core under it also runs work from outside the machine: work that
/// keeps the processor busy then takes up to three quarters longer, and work that waits on memory
/// hardly longer at all. The two sides of a row rarely slow alike, so such a spell moves a row's
/// median by a quarter or more, and a program short enough to fit in one spell gives a figure of
/// its own. A fixed piece of work, timed before and after each turn on the processor of the thread
/// that measures it, tells the turns taken at full speed from the others.
namespace bench {

/// The seconds that the fixed work took on the processor of the measuring thread.
struct Probe {
  int processor = 0;
  double seconds = 0;
};

/// A processor whose probe takes longer than this share of the fastest probe is taken to be
/// slowed. The processors are alike, so the fastest probe of any stands for all of them.
constexpr double kFullSpeed = 1.25;

/// One turn of a row: the ratio of its sides, and the probes just before and just after it.
struct ProbedTurn {
  double ratio = 0;
  Probe before, after;
};

/// Whether the turn ran on one processor, which was at full speed at both ends of it.
inline bool atFullSpeed(const ProbedTurn& turn, double fastest) {
  return turn.before.processor == turn.after.processor &&
         std::max(turn.before.seconds, turn.after.seconds) <= kFullSpeed * fastest;
}

/// The ratios of the turns that ran at full speed, in their order, judged against the least of
/// `fastest` and of the turns' own probes.
inline std::vector<double> fullSpeedRatios(const std::vector<ProbedTurn>& turns, double fastest) {
  for (const ProbedTurn& turn : turns) {
    fastest = std::min({fastest, turn.before.seconds, turn.after.seconds});
  }
  std::vector<double> kept;
  for (const ProbedTurn& turn : turns) {
    if (atFullSpeed(turn, fastest)) kept.push_back(turn.ratio);
  }
  return kept;
}

}  // namespace bench
