#pragma once

#include <cstdint>
#include <filesystem>

#include "corvane/Actor.h"
#include "corvane/Engine.h"
#include "corvane/Window.h"

namespace standin {

/// The numbers are those of the game's start string.
enum class BaseballMode { Power = 0, Accuracy = 1, Hit = 2, Match = 3, Novice = 5 };

/// The engine and inputhub, set up as a host of the baseball module sets them up.
/// There is one at a time.
class Ballpark {
 public:
  /// The seed becomes the time of the engine's clock, from which the game seeds its generator.
  Ballpark(const std::filesystem::path& dataRoot, std::uint32_t seed);
  ~Ballpark();

  /// Chooses the mode's game in the account, as the lobby does, and gives what starts it.
  static Corvane::FStartGameModuleInfo select(BaseballMode mode, int players);

  /// Whether either results page is open.
  static bool showsResults();

  Corvane::FEngine engine;
};

/// A window of the running game, or null.
Corvane::WWindow* findWindow(const Corvane::FString& name);
/// False, and empty, for a window that is missing.
bool isVisible(const Corvane::FString& window);
bool isAnimating(const Corvane::FString& window);
Corvane::FString textOf(const Corvane::FString& window);

/// The level's actors of the class that has this name, in the level's order.
Corvane::TArray<Corvane::AActor*> findActors(const Corvane::FString& className);

}  // namespace standin
