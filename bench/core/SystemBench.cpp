#include "support/Ratio.h"
#include "zek/core/System.h"

namespace {

/// A system whose passes the benchmark makes.
class Loop : public zek::System {
 public:
  static double secondsPerTask(int tasks) {
    struct Idle : Task {};
    const zek::Handle<Loop> loop = new Loop;
    loop->load();
    loop->beginRun();
    for (int i = 0; i < tasks; ++i) zek::Handle<Task>(new Idle)->start(loop);
    const double seconds = bench::secondsPerCall([&] { loop->tick(); });
    loop->endRun();
    return seconds / tasks;
  }
};

const bench::Ratio linearPass("A pass's time per task, with 10,000 tasks against 100",
                              bench::atMost(2), [] {
                                return Loop::secondsPerTask(10'000) / Loop::secondsPerTask(100);
                              });

}  // namespace
