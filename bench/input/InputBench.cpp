#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "corvane/Clock.h"
#include "corvane/Root.h"
#include "inputhub/InputManager.h"
#include "inputhub/RemoteManager.h"
#include "support/ProcessorTime.h"
#include "support/Ratio.h"
#include "support/Served.h"

namespace {

using namespace Corvane;

constexpr float kStep = 0.02f;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kTicksAMinute = 60 * 50;
constexpr int kTicksAnHour = 3600 * 50;

/// Four players, each with a remote that reports every step, as the phone platform passes them on.
class Play {
 public:
  Play() {
    // The engine's clock starts at the same moment in every process, so the process is named too.
    folder_ = std::filesystem::temp_directory_path() /
              ("inputhub-bench-" + std::to_string(::getpid()) + "-" +
               std::to_string(static_cast<long long>(appGetTime() * 1e6)));
    std::filesystem::create_directories(folder_ / "Engine" / "InputManager");
    std::ofstream(folder_ / "Engine" / "InputManager" / "channelinputconfig.xml")
        << "<Channels><default-nolvia>"
           "<R type='sensor_rc_stand' playid='0' devid='0'/>"
           "<R type='sensor_rc_stand' playid='1' devid='1'/>"
           "<R type='sensor_rc_tcl' playid='2' devid='0'/>"
           "<R type='sensor_rc_tcl' playid='3' devid='1'/>"
           "</default-nolvia></Channels>";
    GRoot.GetFileManager()->SetDataRootDir(folder_);
    GInputManager.InitInputManager();
  }

  ~Play() {
    GInputManager.ExitInputManager();
    std::filesystem::remove_all(folder_);
  }

  /// One step of swinging remotes.
  void tick() {
    ++step_;
    const float phase = static_cast<float>(step_ % 50) / 50 * 6.2831855f;
    for (int player = 0; player < 4; ++player) {
      const ERemoteType type = player < 2 ? Ert_Android : Ert_Android_Tcl;
      GFRemoteManager->OnSensorChangeFromJava(type, player % 2, 3 * std::sin(phase),
                                              20 * std::cos(phase), 9.8f, 0, std::cos(phase), 0.5f,
                                              std::sin(phase), 0, {}, NAN, NAN, NAN, 0);
    }
    appAdvanceTime(kStep);
    GInputManager.TickInputManager(kStep);
  }

  void play(int ticks) {
    for (int i = 0; i < ticks; ++i) tick();
  }

 private:
  std::filesystem::path folder_;
  long long step_ = 0;
};

/// A frame is a fixed time, so nothing on the other side of the ratio moves with the machine: a
/// slice of the processor that another program takes would weigh on the tick alone. The tick never
/// waits, so its cost is the processor time of its thread.
const bench::Ratio frame(
    "inputhub: a tick with four streaming remotes, in its thread's processor time / a 60 Hz frame, "
    "the tick on one thread",
    bench::atMost(0.002), [] {
      const auto play = std::make_shared<Play>();
      play->play(500);
      return bench::Sides{bench::processorSecondsPerCall([play] { play->tick(); }),
                          bench::constant(kFrameSeconds)};
    });

/// A tick's time after `ticks` of play, in a process of its own: the input manager is one object,
/// so a process plays each moment, and the two are then measured by turns. Each sample plays on,
/// some hundreds of ticks or a few thousand as the tick's speed settles their number, so the turns
/// of a set find the minute's process some two to six minutes into its play, and the hour's as
/// far past the hour; every set starts both afresh.
bench::Sample secondsPerTickAfter(int ticks) {
  constexpr double kSampleSeconds = 0.005;
  const auto play = std::make_shared<Play>();
  play->play(ticks);
  return bench::secondsPerCall([play] { play->tick(); }, kSampleSeconds);
}

const bench::OwnProcess afterAMinute("inputhub: a tick after a minute",
                                     [] { return secondsPerTickAfter(kTicksAMinute); });
const bench::OwnProcess afterAnHour("inputhub: a tick after an hour", [] {
  return secondsPerTickAfter(kTicksAMinute + kTicksAnHour);
});

const bench::Ratio hour(
    "inputhub: a tick after an hour of play / a tick after a minute, a process of its own each, by "
    "turns on one processor",
    bench::atMost(1.1), [] {
      const auto pinned = bench::onOneProcessor();
      const bench::Sample later = bench::inProcessOfItsOwn("inputhub: a tick after an hour");
      return bench::Sides{[later, pinned] { return later(); },
                          bench::inProcessOfItsOwn("inputhub: a tick after a minute")};
    });

const bench::Ratio memory("inputhub: heap in use after an hour of play / after a minute",
                          bench::atMost(1.01), [] {
                            Play play;
                            play.play(kTicksAMinute);
                            const double before = static_cast<double>(mallinfo2().uordblks);
                            play.play(kTicksAnHour);
                            return static_cast<double>(mallinfo2().uordblks) / before;
                          });

}  // namespace
