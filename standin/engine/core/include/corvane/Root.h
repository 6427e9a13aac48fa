#pragma once

#include <atomic>

#include "corvane/FileManager.h"
#include "corvane/InputDeviceManager.h"
#include "corvane/String.h"

namespace Corvane {

class FMiniGameCommon;
class FObjectCache;
class FSoundSystem;
class FViewport;
class FWorld;

/// What the running game works with. An `FEngine` provides it; without one all are null.
struct FGameServices {
  FMiniGameCommon* Game = nullptr;
  FWorld* World = nullptr;
  FViewport* Viewport = nullptr;
  FObjectCache* Objects = nullptr;
  FSoundSystem* Sounds = nullptr;
};

/// The engine's services and process-wide values. For the game thread, unless a member says more.
class QXCORE_API FRoot {
 public:
  FFileManager* GetFileManager() { return &files_; }
  FInputDeviceManager* GetInputDeviceManager() { return &input_; }

  FMiniGameCommon* GetGame() const { return services_.Game; }
  FWorld* GetWorld() const { return services_.World; }
  FViewport* GetViewport() const { return services_.Viewport; }
  /// For objects that belong to no level.
  FObjectCache* GetObjectCache() const { return services_.Objects; }
  FSoundSystem* GetSoundSystem() const { return services_.Sounds; }
  void SetServices(const FGameServices& services) { services_ = services; }
  void SetGame(FMiniGameCommon* game) { services_.Game = game; }

  /// The product's edition.
  int GetNolviaProduct() const { return product_; }
  void SetNolviaProduct(int product) { product_ = product; }

  /// The language flag: English when set, otherwise Chinese.
  int IsEnglish() const { return english_; }
  void SetEnglish(int english) { english_ = english; }

  /// The name of the channel through which the platform is distributed; empty until it is set.
  const FString& GetNolviaChannel() const { return channel_; }
  void SetNolviaChannel(const FString& channel) { channel_ = channel; }

  /// Set while the receiver is of the third generation. Any thread may use it.
  int IsOpenTapDevice() const { return openTapDevice_; }
  void setOpenTapDevice(int open) { openTapDevice_ = open; }

 private:
  FFileManager files_;
  FInputDeviceManager input_;
  FGameServices services_;
  int product_ = 0;
  int english_ = 0;
  FString channel_;
  std::atomic<int> openTapDevice_ = 0;
};

extern QXCORE_API FRoot GRoot;

/// Not 0 while the engine runs as an editor.
extern QXCORE_API int GIsEditor;

}  // namespace Corvane
