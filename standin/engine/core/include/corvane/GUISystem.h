#pragma once

#include <utility>

#include "corvane/Event.h"
#include "corvane/Map.h"
#include "corvane/Signal.h"

namespace Corvane {

/// The windows of one game. They live in the engine's larger library, which the core does not link.
class QXCORE_API IDesktop {
 public:
  virtual int Load(const FString& path) = 0;
  virtual void ShowAll() = 0;
  virtual WWindow* Find(const FString& name, int recursive) const = 0;
  virtual WWindow* GetFocus() const = 0;
  virtual void SetFocus(WWindow* window) = 0;

 protected:
  virtual ~IDesktop() = default;
};

/// The running game's windows and texts. Without an `FEngine` there are no windows.
class QXCORE_API FGUISystem {
 public:
  /// Adds the windows of a GUI file, unless it is loaded already. Gives 0, with a log line, when
  /// the file is missing or malformed.
  int LoadGUI(const FString& path);
  void ShowGUI();

  /// The first window of exactly that name, or null.
  WWindow* FindWindowByName(const FString& name, int recursive = 1) const;

  WWindow* GetFocus() const;
  /// Null clears the focus. The two windows are told of the change.
  int SetFocus(WWindow* window);

  /// Adds the texts of a file of `<Section name>` elements with `<String key text>` in them.
  int LoadStringResource(const FString& path);
  /// Empty when there is no such text.
  FString GetStringResource(const FString& key, const FString& section) const;
  void ClearStringResources() { strings_.Empty(); }

  /// Hands input to the GUI alone. Any thread may call it.
  void InjectUserInput(const FEvent& event) { Injected.Emit(event); }
  TSignal<const FEvent&> Injected;

  void SetDesktop(IDesktop* desktop) { desktop_ = desktop; }

 private:
  IDesktop* desktop_ = nullptr;
  /// By section and key.
  TMap<std::pair<FString, FString>, FString> strings_;
};

/// Never null.
QXCORE_API FGUISystem* appGetGUISystem();

}  // namespace Corvane
