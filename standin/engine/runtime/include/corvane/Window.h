#pragma once

#include <memory>
#include <vector>

#include "corvane/Event.h"
#include "corvane/GUISystem.h"
#include "corvane/Object.h"

namespace Corvane {

enum EAnimState : int { AS_Stopped = 0, AS_Playing = 1, AS_Finished = 8 };

/// A node of the GUI's tree, which owns its children. Every window can hold a text and run frames.
class CORVANE_API WWindow : public OObject {
 public:
  CORVANE_CLASS(WWindow)

  static constexpr int kFramesPerSecond = 30;

  /// Called once all windows of the GUI file are there.
  virtual void OnLoaded() {}
  /// Called every frame, shown or not. The frames run whether or not an override calls this.
  virtual void OnTick(float /*seconds*/, int /*visible*/) {}
  /// Gives non-zero to keep the event from the window's parents.
  virtual int OnEvent(const FEvent&) { return 0; }

  virtual void Show(int shown, int fade = 0);
  int IsShown() const { return shown_; }
  /// Whether it and all of its parents are shown.
  int IsVisible() const;

  /// At the end of a run that does not repeat, the state becomes `AS_Finished` and this window
  /// alone gets `GA_AnimFinished`. Stopping, and going to a frame, end a run without an event.
  virtual void PlayAnim(int first, int last, int repeat);
  virtual void StopAnim(int children = 0);
  virtual void GotoFrame(int frame);
  int GetFrame() const { return frame_; }
  EAnimState GetAnimState() const { return animState_; }

  virtual void SetPosition(const FVector2& position) { position_ = position; }
  virtual void SetSize(const FVector2& size) { size_ = size; }
  const FVector2& GetPosition() const { return position_; }
  FVector2 GetCenterPosition() const { return position_ + size_ * 0.5f; }

  void SetText(const FString& text) { text_ = text; }
  const FString& GetText() const { return text_; }

  const FString& GetWindowName() const { return GetName(); }
  int GetWindowID() const { return id_; }
  void SetWindowID(int id) { id_ = id; }

  /// How the keys would move the focus among the children; only kept.
  void SetActionForFindWindow(int action) { findAction_ = action; }
  int GetActionForFindWindow() const { return findAction_; }

  /// The outermost windows of a GUI file have the desktop as their parent, which has none.
  WWindow* GetParent() const { return parent_; }
  const std::vector<std::unique_ptr<WWindow>>& GetChildren() const { return children_; }
  WWindow* AddChild(std::unique_ptr<WWindow> child);
  /// The first child of exactly that name, or else the first such window further down; or null.
  WWindow* FindChildByName(const FString& name, int recursive = 1) const;

  /// Offers a GUI event from this window to itself and then to each parent, until one keeps it.
  int Notify(EGUIAction action);
  /// What a user's click does: `GA_ButtonDown`, then `GA_ButtonPress`. Gives 0 and does nothing
  /// while the window is not visible.
  int Click();

  /// Advances this window and all below it.
  void TickTree(float seconds);

 private:
  void RunFrames(float seconds);

  WWindow* parent_ = nullptr;
  std::vector<std::unique_ptr<WWindow>> children_;
  FString text_;
  FVector2 position_, size_;
  int id_ = 0;
  int shown_ = 1;
  int findAction_ = 0;
  int frame_ = 1, firstFrame_ = 1, lastFrame_ = 1;
  bool repeats_ = false;
  double animSeconds_ = 0;
  EAnimState animState_ = AS_Stopped;
};

/// A window that groups others.
class CORVANE_API WPanel : public WWindow {
 public:
  CORVANE_CLASS(WPanel)
};

/// A panel in front of the rest.
class CORVANE_API WDialog : public WPanel {
 public:
  CORVANE_CLASS(WDialog)
};

/// A picture with frames.
class CORVANE_API WAnimImage : public WWindow {
 public:
  CORVANE_CLASS(WAnimImage)
};

/// A page of a game's main menu.
class CORVANE_API WMainmenuPage : public WPanel {
 public:
  CORVANE_CLASS(WMainmenuPage)

  /// Called as the menu turns to the page and away from it.
  virtual int TakeFocus() { return 0; }
  virtual int ReleaseFocus() { return 0; }
};

}  // namespace Corvane
