#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "support/FullSpeed.h"

namespace {

using bench::fullSpeedRatios;
using bench::ProbedTurn;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kNone = std::numeric_limits<double>::infinity();

ProbedTurn turn(double ratio, double before, double after, int processor = 0,
                int processorAfter = -1) {
  return {ratio, {processor, before}, {processorAfter < 0 ? processor : processorAfter, after}};
}

TEST(FullSpeed, KeepsTheTurnsWhoseProbesAtBothEndsAreNearTheFastest) {
  const std::vector<ProbedTurn> turns{
      turn(1.0, 1.0, 1.1),          // at full speed
      turn(2.0, 1.1, 1.6),          // slowed by its end
      turn(3.0, 1.6, 1.0),          // slowed at its start
      turn(4.0, 1.25, 1.25),        // at the bound, still full speed
      turn(5.0, 1.26, 1.0),         // just past it
      turn(6.0, 1.0, 1.0, 1, 2),    // moved to another processor between its probes
      turn(7.0, 1.05, 1.05, 3, 3),  // another processor at full speed
  };
  EXPECT_THAT(fullSpeedRatios(turns, kNone), ElementsAre(1.0, 4.0, 7.0));
}

TEST(FullSpeed, JudgesEveryTurnAgainstTheFastestProbeOfAll) {
  // A row that starts in a slowed spell sees its first turns set aside once a faster probe comes.
  const std::vector<ProbedTurn> turns{turn(1.0, 1.6, 1.6), turn(2.0, 1.6, 1.7), turn(3.0, 1.0, 1.1),
                                      turn(4.0, 1.1, 1.0)};
  EXPECT_THAT(fullSpeedRatios(turns, kNone), ElementsAre(3.0, 4.0));
  // A row all inside a slowed spell is judged by the program's fastest probe, found earlier.
  const std::vector<ProbedTurn> slowed{turn(1.0, 1.6, 1.6), turn(2.0, 1.7, 1.6)};
  EXPECT_THAT(fullSpeedRatios(slowed, kNone), ElementsAre(1.0, 2.0));
  EXPECT_THAT(fullSpeedRatios(slowed, 1.0), IsEmpty());
}

}  // namespace
