#pragma once

#include "corvane/Level.h"
#include "corvane/MiniGame.h"
#include "gui/Desktop.h"
#include "platform/Library.h"

namespace Corvane {

/// One game with its module, world and windows. It must be active while it runs and ends.
class FSession {
 public:
  FSession(FSoundSystem& sounds, const FString& levelName) : sounds_(sounds), world_(levelName) {}
  ~FSession();

  /// Points the root and the GUI system at this session.
  void Activate();

  /// False, with a log line, when the module or the level cannot be loaded.
  bool Start(const FStartGameModuleInfo& info);

  void Tick(float seconds);

 private:
  bool CreateGame(const FStartGameModuleInfo& info);

  // The module comes first, since it holds the code of many of the objects below.
  platform::Library module_;
  FSoundSystem& sounds_;
  FViewport viewport_;
  FWorld world_;
  FObjectCache objects_;
  FDesktop desktop_;
  FMiniGameCommon* game_ = nullptr;
  int (*destroyGame_)() = nullptr;
  bool levelLoaded_ = false;
};

}  // namespace Corvane
