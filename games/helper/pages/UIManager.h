#pragma once

#include "corvane/Event.h"
#include "corvane/Window.h"

namespace Corvane {

class FGameNolviaHelper;

/// The helper's pages, which it finds once in its GUI file; a page that is missing shows nothing.
/// It takes the buttons that belong to no state. For the game thread.
class FUIManager {
 public:
  /// Loads the texts and the GUI file.
  explicit FUIManager(FGameNolviaHelper* game);
  virtual ~FUIManager() = default;
  FUIManager(const FUIManager&) = delete;
  FUIManager& operator=(const FUIManager&) = delete;

  /// Always 0, so that the event goes on to the game's base.
  virtual int OnEvent(const FEvent& event);

  void ShowEntrance(bool show);
  void ShowNoDeviceError(bool show);
  void ShowUpdateNotify(bool show);
  void ShowPlaying(bool show);
  void ShowPlayingNoDevice(bool show);
  void ShowPlayingNoGame(bool show);
  void ShowMoreIntroduce(bool show);
  /// The statuses of the first three rows: 0 nothing shown, 1 checking, 2 in progress, 3 done,
  /// -1 missing, with the button that mends it. Null leaves the rows as they are.
  void ShowWorkProcess(bool show, const int* statuses = nullptr);

  WWindow* Panel = nullptr;
  WWindow* Entrance = nullptr;
  WWindow* WorkProcess = nullptr;
  WWindow* Playing = nullptr;
  WWindow* PlayingNoDevice = nullptr;
  WWindow* PlayingNoGame = nullptr;
  WWindow* MoreIntroduce = nullptr;
  WWindow* NoDeviceError = nullptr;
  WWindow* UpdateNotify = nullptr;
  WWindow* AdbLogWindow = nullptr;
  WWindow* Version = nullptr;

 private:
  void ShowPlayingPage(WWindow* page, bool show);
  void OpenLogFolder();

  FGameNolviaHelper* game_;
};

/// Changes a window's visibility, when there is one. Gives whether it changed.
bool ShowWindow(WWindow* window, bool show);

/// The named window below `parent`, or null; null when `parent` is.
WWindow* ChildOf(const WWindow* parent, const wchar_t* name);

/// Whether the window is `ancestor` or lies below it.
bool IsInside(const WWindow* window, const WWindow* ancestor);

}  // namespace Corvane
