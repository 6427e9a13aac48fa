#pragma once

#include <concepts>

#include "corvane/GUISystem.h"
#include "corvane/Window.h"

namespace Corvane {

/// A borrowed window, which the GUI files may lack: every operation then does nothing.
/// Operations chain, as in `Start.Show().PlayFrom(1, 40)`.
class FWindowHandle {
 public:
  FWindowHandle() = default;

  static FWindowHandle Find(const FString& name) {
    return FWindowHandle(appGetGUISystem()->FindWindowByName(name, 1));
  }
  FWindowHandle Child(const FString& name) const {
    return FWindowHandle(window_ ? window_->FindChildByName(name, 1) : nullptr);
  }

  WWindow* Get() const { return window_; }
  explicit operator bool() const { return window_ != nullptr; }
  bool IsShown() const { return window_ && window_->IsShown(); }
  bool HasFinished() const { return window_ && window_->GetAnimState() == AS_Finished; }

  FWindowHandle Show(bool shown = true) const { return Call(&WWindow::Show, shown, 0); }
  FWindowHandle Hide() const { return Show(false); }
  FWindowHandle SetText(const FString& text) const { return Call(&WWindow::SetText, text); }
  FWindowHandle GotoFrame(int frame) const { return Call(&WWindow::GotoFrame, frame); }
  FWindowHandle Play(int first, int last) const { return Call(&WWindow::PlayAnim, first, last, 0); }
  FWindowHandle Loop(int first, int last) const { return Call(&WWindow::PlayAnim, first, last, 1); }
  FWindowHandle Stop() const { return Call(&WWindow::StopAnim, 0); }

  /// Goes to the first frame, then plays once.
  FWindowHandle PlayFrom(int first, int last) const { return GotoFrame(first).Play(first, last); }

 private:
  explicit FWindowHandle(WWindow* window) : window_(window) {}

  template <class Operation, class... Arguments>
  FWindowHandle Call(Operation operation, const Arguments&... arguments) const {
    if (window_) (window_->*operation)(arguments...);
    return *this;
  }

  WWindow* window_ = nullptr;
};

void ShowWindows(bool shown, const std::same_as<FWindowHandle> auto&... windows) {
  (windows.Show(shown), ...);
}

}  // namespace Corvane
