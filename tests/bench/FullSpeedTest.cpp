#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "support/FullSpeed.h"

namespace {

using bench::fullSpeedRatios;
using bench::hasTurnsEnough;
using bench::ProbedTurn;
using bench::usualSpeedRatios;
using bench::Work;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Work kNone{std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};

/// A turn whose probes' two pieces each took `before` and `after`.
ProbedTurn turn(double ratio, double before, double after, int processor = 0,
                int processorAfter = -1) {
  return {ratio,
          {processor, {before, before}},
          {processorAfter < 0 ? processor : processorAfter, {after, after}}};
}

ProbedTurn turn(double ratio, Work before, Work after) {
  return {ratio, {0, before}, {0, after}};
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
  EXPECT_THAT(fullSpeedRatios(slowed, {1.0, 1.0}), IsEmpty());
}

TEST(FullSpeed, SetsAsideATurnWhenEitherPieceOfItsProbesIsSlowed) {
  // Each piece is judged against its own fastest, which may come in different turns; the pieces
  // take different times, as they do on a processor.
  const std::vector<ProbedTurn> turns{
      turn(1.0, {1.0, 1.0}, {1.0, 1.05}),  // the plain piece's fastest, branching slowed
      turn(2.0, {2.0, 0.5}, {2.1, 0.5}),   // the branching piece's fastest, plain slowed
      turn(3.0, {1.2, 0.6}, {1.1, 0.62}),  // both near their own fastest
      turn(4.0, {1.0, 0.5}, {1.0, 0.65}),  // plain at full speed, branching slowed by its end
      turn(5.0, {1.3, 0.5}, {1.0, 0.5}),   // the other way round
  };
  EXPECT_THAT(fullSpeedRatios(turns, kNone), ElementsAre(3.0));
  // Against its own usual speed, each piece judged against its own median, a row still sets aside
  // the turn in which either piece was slowed.
  const std::vector<ProbedTurn> usual{turn(1.0, {1.0, 3.0}, {1.0, 3.0}),
                                      turn(2.0, {1.4, 3.0}, {1.0, 3.0}),
                                      turn(3.0, {1.0, 4.5}, {1.0, 3.0})};
  EXPECT_THAT(fullSpeedRatios(usual, {0.5, 0.5}), IsEmpty());
  EXPECT_THAT(usualSpeedRatios(usual), ElementsAre(1.0));
}

TEST(FullSpeed, ARowSlowerThanTheFastestProbeOfAllStillSetsAsideItsOwnSpells) {
  // The row began in a spell faster than full speed, too short to give turns enough, and the
  // program's fastest probe came in it, so hardly any of its turns count as at full speed. Against
  // its own usual speed, which those few fast turns do not set, the two slowed turns and the one
  // that moved are still told apart.
  const std::vector<ProbedTurn> turns{
      turn(0.7, 1.0, 1.0),  turn(0.8, 1.0, 1.0),  turn(0.9, 1.0, 1.0), turn(1.0, 1.4, 1.45),
      turn(2.0, 1.45, 1.5), turn(3.0, 1.5, 2.2),  turn(4.0, 2.3, 2.2), turn(5.0, 1.4, 1.4, 1, 2),
      turn(6.0, 1.5, 1.4),  turn(7.0, 1.45, 1.4), turn(8.0, 1.4, 1.5)};
  EXPECT_THAT(fullSpeedRatios(turns, {1.0, 1.0}), ElementsAre(0.7, 0.8, 0.9));
  EXPECT_THAT(usualSpeedRatios(turns), ElementsAre(0.7, 0.8, 0.9, 1.0, 2.0, 6.0, 7.0, 8.0));
  EXPECT_THAT(usualSpeedRatios({}), IsEmpty());
}

TEST(FullSpeed, ARowStopsWhenSteadyOrOutOfTimeAndAShortOneOutlastsASpellFirst) {
  struct Case {
    int sets;
    double seconds;
    std::size_t atFullSpeed;
    bool steady, enough;
  };
  const Case cases[] = {
      {2, 0.5, 15, true, false},  // too few sets, however steady
      {3, 1, 15, true, true},
      {10, 5, 7, false, false},   // some turns at full speed, not yet steady
      {16, 3, 5, false, true},    // the most sets, with turns enough to report
      {8, 32, 0, false, true},    // long sets all slowed: the machine stays slowed
      {8, 2, 0, false, false},    // short sets that may all lie in one spell
      {16, 3, 0, false, false},   // the same past the most sets
      {20, 29, 0, false, false},  // a spell of half a minute is waited out
      {20, 31, 0, false, true},   // past the longest spell
      {12, 41, 7, false, true},   // out of time
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasTurnsEnough(c.sets, c.seconds, c.atFullSpeed, c.steady), c.enough)
        << c.sets << " sets in " << c.seconds << " s, " << c.atFullSpeed << " at full speed";
  }
}

}  // namespace
