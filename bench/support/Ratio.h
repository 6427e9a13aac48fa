#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// Speed is reported as a ratio against a floor measured in the same run, beside its target. The
/// two sides of a ratio are measured by turns, many times over and in sides made afresh a few
/// times, and a row gives the median of the ratios of each turn with their spread, so that a
/// moment of noise weighs on one turn alone.
namespace bench {

struct Target {
  enum { kNone, kAtLeast, kAtMost } kind = kNone;
  double bound = 0;
};

constexpr Target atLeast(double bound) {
  return {Target::kAtLeast, bound};
}
constexpr Target atMost(double bound) {
  return {Target::kAtMost, bound};
}

/// One measurement of one side of a row, in seconds or whatever that row compares.
using Sample = std::function<double()>;

/// The two sides of a ratio, `over` / `under`. Both stay alive for a set of turns, so that each
/// turn measures both in the same state of the machine.
struct Sides {
  Sample over, under;
};

/// The ratios of one row's turns.
using Series = std::vector<double>;

/// One row of the report. Define it at namespace scope; the program measures each in turn.
struct Ratio {
  /// Measures `over` and `under` by turns until the median of their ratios is steady, making them
  /// afresh for each set of turns.
  Ratio(std::string description, Target target, std::function<Sides()> sides);
  /// A figure that does not vary from run to run, such as a count of allocations.
  Ratio(std::string description, Target target, std::function<double()> figure);
};

/// The seconds that one call of `work` takes, over enough calls to last `minimumSeconds`. The
/// number of calls is settled by the first sample and then kept, so that each turn does the same.
Sample secondsPerCall(std::function<void()> work, double minimumSeconds = 0.02);

/// A sample that is always `value`: the side of a row whose floor is a constant.
Sample constant(double value);

/// Samples of `sample` taken one after another, without the other side between them.
Series repeat(const Sample& sample, int count);

/// Keeps the calling thread on the `index`th of the processors that the program may use, counted
/// round, so that the threads of both sides of a row run on the same processors each turn.
void pinToProcessor(int index);

/// Keeps the calling thread on the `index`th processor, as `pinToProcessor` does, while it lives,
/// and then gives it back the processors that it had. On Linux threads started meanwhile inherit
/// the one, where on Windows a new thread takes the process's processors; so a row starts its other
/// threads first, and pins them itself where it needs them on one processor.
class PinnedWhile {
 public:
  explicit PinnedWhile(int index);
  ~PinnedWhile() { giveBack_(); }
  PinnedWhile(const PinnedWhile&) = delete;
  PinnedWhile& operator=(const PinnedWhile&) = delete;

 private:
  std::function<void()> giveBack_;
};

/// Runs `last` once the last copy of what this gives has gone: a way for a row's samples to end
/// what they share.
std::shared_ptr<void> atEnd(std::function<void()> last);

/// The median of `values`.
double median(Series values);

}  // namespace bench
