#include <malloc.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "corvane/Engine.h"
#include "inputhub/InputManager.h"
#include "inputhub/RemoteManager.h"
#include "support/Ratio.h"

namespace {

namespace fs = std::filesystem;
using Corvane::FEngine;
using Corvane::GFRemoteManager;
using Corvane::GInputManager;

constexpr int kRemotes = 4;
constexpr int kFramesAMinute = 60 * 60;

/// A data folder whose channel gives each of the four players a remote of its own.
class FourRemotes {
 public:
  FourRemotes() {
    fs::remove_all(root_);
    fs::create_directories(root_ / "Engine/InputManager/StableVersion");
    fs::copy(fs::path(DATA_FOLDER) / "Common", root_ / "Common", fs::copy_options::recursive);
    for (const char* folder : {"", "StableVersion/"}) {
      std::ofstream config(root_ / "Engine/InputManager" /
                           (std::string(folder) + "channelinputconfig.xml"));
      config << "<Channels><default-nolvia>";
      for (int player = 0; player < kRemotes; ++player) {
        config << "<Remote type='sensor_rc_tencentmobile' interval='20000' factor='0.02' playid='"
               << player << "' devid='" << player << "'/>";
      }
      config << "</default-nolvia></Channels>";
    }
  }
  ~FourRemotes() { fs::remove_all(root_); }

  const fs::path& root() const { return root_; }

 private:
  fs::path root_ = fs::temp_directory_path() /
                   ("zek-input-bench-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
};

/// Four remotes that each send a sample a frame, as they swing slowly, and the engine around them.
class Play {
 public:
  Play() {
    GInputManager.InitInputManager();
    engine_.InputTick = [this](float seconds) {
      const auto start = std::chrono::steady_clock::now();
      GInputManager.TickInputManager(seconds);
      tickSeconds_ +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
  }
  ~Play() { GInputManager.ExitInputManager(); }

  /// Gives the mean time of one `TickInputManager`.
  double frames(int count) {
    tickSeconds_ = 0;
    for (int i = 0; i < count; ++i) {
      const float phase = static_cast<float>(++frame_) / 30;
      for (int remote = 0; remote < kRemotes; ++remote) {
        GFRemoteManager->OnSensorChangeFromJava(
            Corvane::Ert_Android_TencentMobile, remote, std::sin(phase), std::cos(phase), 9.8f, 0,
            std::cos(phase), 0, std::sin(phase), 0, {}, 0, 0, 0, 0);
      }
      engine_.Tick();
    }
    for (int player = 0; player < kRemotes; ++player) {
      Corvane::TArray<Corvane::SSensorData> accelerations, rates;
      GFRemoteManager->GetDataCache(player, accelerations, rates);
      if (!GFRemoteManager->GetCurRemoteIsConnected(player) || accelerations.IsEmpty())
        throw std::runtime_error("a remote does not stream");
    }
    return tickSeconds_ / count;
  }

 private:
  FourRemotes data_;
  FEngine engine_{data_.root(), data_.root() / "user"};
  double tickSeconds_ = 0;
  long frame_ = 0;
};

const bench::Ratio tick("inputhub: a TickInputManager with four streaming remotes / a 60 Hz frame",
                        bench::atMost(0.002), [] {
                          Play play;
                          play.frames(kFramesAMinute);
                          return play.frames(kFramesAMinute) / FEngine::kFrameSeconds;
                        });

const bench::Ratio memory("inputhub: heap in use after an hour of play / after ten minutes",
                          bench::atMost(1.01), [] {
                            Play play;
                            play.frames(10 * kFramesAMinute);
                            const double before = static_cast<double>(mallinfo2().uordblks);
                            play.frames(50 * kFramesAMinute);
                            return static_cast<double>(mallinfo2().uordblks) / before;
                          });

const bench::Ratio cost("inputhub: a tick's time after an hour of play / after ten minutes",
                        bench::atMost(1.2), [] {
                          Play play;
                          const double early = play.frames(10 * kFramesAMinute);
                          play.frames(50 * kFramesAMinute);
                          return play.frames(10 * kFramesAMinute) / early;
                        });

}  // namespace
