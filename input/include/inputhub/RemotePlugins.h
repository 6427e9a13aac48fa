#pragma once

#include <array>
#include <atomic>

#include "inputhub/Remote.h"

struct MepsinCallbackTable;

namespace Corvane {

class FMpPlugin;
class FTencentMinistationPlugin;

/// The process's one receiver plug-in, made on the first call. Whoever deletes it ends it, and the
/// next call makes another. For the game thread; the wrapper's callbacks may use it while it is
/// open.
INPUTHUB_API FMpPlugin* GetMpPlugin();

/// The same for the ministation's plug-in.
INPUTHUB_API FTencentMinistationPlugin* GetTencentMinistationPlugin();

/// Remotes whose input the host forwards from the phone platform. The plug-in only holds what that
/// platform says about its receiver, which any thread may set.
class INPUTHUB_API FJavaPlugin : public FRemote {
 public:
  static constexpr int kInitialError = 1;
  static constexpr const wchar_t* kInitialVersion = L"1.0";

  FJavaPlugin(ERemoteType type, int deviceCount);

  /// A value of "1" says that the device's battery is low, and any other that it is not.
  void OnOtherEvent(int device, const FString& value);
  int GetLowPower(int device);

  /// Always empty: the receiver has no audio to open.
  FString OpenAudioControl();

  FString GetDongleVersion() const;
  void SetDongleVersion(const FString& version);

  std::atomic<int> LastError = kInitialError;
  std::atomic<int> HandleShankModule = 0;

 private:
  std::array<std::atomic<int>, 2> lowPower_{};
  mutable FThreadLock versionLock_;
  FString version_ = kInitialVersion;
};

/// Phones on the ministation, eight at a time. The remote side uses the one from
/// `GetTencentMinistationPlugin`.
class INPUTHUB_API FTencentMinistationPlugin : public FRemote {
 public:
  FTencentMinistationPlugin() : FRemote(Ert_Android_TencentMobile, 8) {}
  ~FTencentMinistationPlugin() override;
};

/// The receiver on this machine's USB port, read through the wrapper library of its generation.
/// Until it has opened, that is tried again every two seconds. The remote side and the wrapper's
/// callbacks use the one from `GetMpPlugin`.
class INPUTHUB_API FMpPlugin : public FRemote {
 public:
  static constexpr int kPlayers = 2;

  /// The generation of the first receiver that is plugged in: 2, 3, or 0 for none.
  static int DetectMepsinDongleVersion();

  /// The engine's key for a key code of the present generation's wrapper; 0 for none.
  static int MapMepsinKey(int key, int player);

  FMpPlugin() : FRemote(Ert_Win32_Mepsin, kPlayers) {}
  ~FMpPlugin() override;

  bool HasDongle() override;
  void Tick(float seconds) override;
  void Init() override;
  void Open() override;
  void Close() override;

 private:
  bool LoadMepsinWrapper();

  bool (*open_)(const MepsinCallbackTable*) = nullptr;
  void (*close_)() = nullptr;
  int generation_ = 0;
  /// What the last open gave. It stays after a close, so that ticking does not open again.
  bool isOpened_ = false;
  /// Opened and not closed since.
  bool isOpen_ = false;
  float secondsSinceTry_ = 0;
};

}  // namespace Corvane
