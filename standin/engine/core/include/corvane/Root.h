#pragma once

#include <atomic>

#include "corvane/FileManager.h"
#include "corvane/InputDeviceManager.h"
#include "corvane/String.h"

namespace Corvane {

/// The engine's services and process-wide values. For the game thread, unless a member says more.
class QXCORE_API FRoot {
 public:
  FFileManager* GetFileManager() { return &files_; }
  FInputDeviceManager* GetInputDeviceManager() { return &input_; }

  /// The name of the channel through which the platform is distributed; empty until it is set.
  const FString& GetNolviaChannel() const { return channel_; }
  void SetNolviaChannel(const FString& channel) { channel_ = channel; }

  /// Set while the receiver is of the third generation. Any thread may use it.
  int IsOpenTapDevice() const { return openTapDevice_; }
  void setOpenTapDevice(int open) { openTapDevice_ = open; }

 private:
  FFileManager files_;
  FInputDeviceManager input_;
  FString channel_;
  std::atomic<int> openTapDevice_ = 0;
};

extern QXCORE_API FRoot GRoot;

/// Not 0 while the engine runs as an editor.
extern QXCORE_API int GIsEditor;

}  // namespace Corvane
