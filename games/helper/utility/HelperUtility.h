#pragma once

#include "corvane/Array.h"
#include "corvane/String.h"

namespace Corvane {

class ACamera;
class FUIManager;

/// The helper's dealings with the world outside the game: the emulator, the web pages, the level's
/// camera, the host's tray icon and the update check. For the game thread.
class FHelperUtility {
 public:
  /// Binds the level's camera.
  explicit FHelperUtility(FUIManager* pages);
  FHelperUtility(const FHelperUtility&) = delete;
  FHelperUtility& operator=(const FHelperUtility&) = delete;
  /// Gives the viewport its camera back.
  ~FHelperUtility();

  void BindHelperCamera();
  void RestoreCamera();

  /// 0 installed, -1 while its installer's window is open, -2 not installed.
  int QueryEmulatorInstall();
  bool IsWow64();
  bool IsEmulatorRunning();
  /// Needs the folder that the last `QueryEmulatorInstall` found.
  bool LaunchEmulator();

  void OpenEmulatorDownloadPage();
  void OpenControllerPage();
  /// Opens the address of the update configuration, when it is a web address.
  void OpenUpdatePage();

  void RaiseShowTray(bool show);
  void RaiseBringEmulatorFront();
  bool HasReceiver();

  void DownloadUpdateConfig();
  void ReadUpdateConfig();
  /// Shows the update notice when the published version is newer than this one.
  void CheckVersion();

  /// Adds the non-empty pieces between the separators, which is one character.
  static void SplitText(const FString& text, const FString& separator, TArray<FString>& parts);

  ACamera* SavedCamera = nullptr;
  FString InstallLocation;
  FString UnusedText;
  int UnusedFlag = 1;
  FString ApkVersion;
  FString ApkUrl;

 private:
  static FString UpdateConfigPath();
  void RaiseHostEvent(const FString& name);

  FUIManager* pages_;
  /// Set once `SavedCamera` holds the camera from before the helper's, which may be none.
  bool cameraSaved_ = false;
};

/// Set while the emulator's installer has a window; cleared before each look.
extern bool GInstallerWindowSeen;

}  // namespace Corvane
