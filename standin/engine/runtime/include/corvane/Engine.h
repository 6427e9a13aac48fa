#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "corvane/MiniGame.h"

namespace Corvane {

/// The running engine, for hosts and tests. There is one at a time, and its thread is the game
/// thread. Each starts afresh, but for the clock, the channel, the edition and the language.
///
///     FEngine engine(dataFolder, userFolder);
///     engine.InputTick = [](float seconds) { GInputManager.TickInputManager(seconds); };
///     appSetTime(seed);
///     if (!engine.StartGame({L"baseballgame", L"Baseball", L"0", L"Gyro_Baseball.map"})) return 1;
///     while (!finished) engine.Tick();
///
/// Even without a game there are a world, a viewport and a desktop, all empty.
class CORVANE_API FEngine {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  /// Sets the two folders, and reads "Common\Accounts.xml" below the first.
  FEngine(const std::filesystem::path& dataRoot, const std::filesystem::path& userDataRoot);
  FEngine(const FEngine&) = delete;
  FEngine& operator=(const FEngine&) = delete;
  /// Ends every game.
  ~FEngine();

  /// Loads the module, creates its game, loads the level and starts. The game has a world and
  /// windows of its own; one that is running stays loaded, and rests until this one has ended.
  /// On failure the log tells why, and all is as before.
  bool StartGame(const FStartGameModuleInfo& info);

  /// Destroys the running game, then its actors and windows, and unloads its module; closes the
  /// results pages.
  void EndGame();

  /// One frame: the clock, `InputTick`, the posted events, the game, the world, the windows.
  ///
  /// Events reach the game through `FInputDeviceManager::PostEvent`. One with a payload pointer
  /// cannot wait: it is delivered at once, and must be posted on the game thread.
  void Tick(float seconds = kFrameSeconds);

  /// Where a host ticks its input manager.
  std::function<void(float seconds)> InputTick;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Corvane
