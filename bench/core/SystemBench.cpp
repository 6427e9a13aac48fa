#include "support/ProcessorTime.h"
#include "support/Ratio.h"
#include "zek/core/System.h"

namespace {

/// A system whose passes the benchmark makes.
class Loop : public zek::System {
 public:
  /// A sample of the time of one pass per task, over `tasks` tasks that do nothing. A pass never
  /// waits, so it is timed by the processor time of its thread, which leaves out the slices that
  /// other programs take: a pass among 100 tasks is short enough for one of them to double it.
  static bench::Sample secondsPerTask(int tasks) {
    struct Idle : Task {};
    const zek::Handle<Loop> loop = new Loop;
    loop->load();
    loop->beginRun();
    for (int i = 0; i < tasks; ++i) zek::Handle<Task>(new Idle)->start(loop);
    const bench::Sample pass = bench::processorSecondsPerCall([loop] { loop->tick(); });
    const auto ended = bench::atEnd([loop] { loop->endRun(); });
    return [pass, tasks, ended] { return pass() / tasks; };
  }
};

const bench::Ratio linearPass(
    "A system's pass, processor time per task: 10,000 idle tasks / 100 idle tasks, each in its own "
    "system",
    bench::atMost(2), [] {
      // The first set of a program ran both sides at half speed and set them closer than any later
      // set, so a set's worth of passes is thrown away first.
      static const bool warm = [] {
        const bench::Sides cold{Loop::secondsPerTask(10'000), Loop::secondsPerTask(100)};
        for (int turn = 0; turn < 6; ++turn) cold.over(), cold.under();
        return true;
      }();
      static_cast<void>(warm);
      return bench::Sides{Loop::secondsPerTask(10'000), Loop::secondsPerTask(100)};
    });

}  // namespace
