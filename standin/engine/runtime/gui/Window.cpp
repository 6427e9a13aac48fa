#include "corvane/Window.h"

#include <algorithm>
#include <cmath>

namespace Corvane {

void WWindow::Show(int shown, int) {
  shown_ = shown != 0;
}

int WWindow::IsVisible() const {
  return shown_ && (!parent_ || parent_->IsVisible());
}

void WWindow::PlayAnim(int first, int last, int repeat) {
  frame_ = firstFrame_ = first;
  lastFrame_ = std::max(first, last);
  repeats_ = repeat != 0;
  animSeconds_ = 0;
  animState_ = AS_Playing;
}

void WWindow::StopAnim(int children) {
  animState_ = AS_Stopped;
  if (!children) return;
  for (const auto& child : children_) child->StopAnim(children);
}

void WWindow::GotoFrame(int frame) {
  frame_ = frame;
  animState_ = AS_Stopped;
}

WWindow* WWindow::AddChild(std::unique_ptr<WWindow> child) {
  child->parent_ = this;
  return children_.emplace_back(std::move(child)).get();
}

WWindow* WWindow::FindChildByName(const FString& name, int recursive) const {
  const auto own = std::ranges::find(children_, name, &WWindow::GetWindowName);
  if (own != children_.end()) return own->get();
  if (!recursive) return nullptr;
  for (const auto& child : children_) {
    if (WWindow* found = child->FindChildByName(name, recursive)) return found;
  }
  return nullptr;
}

int WWindow::Notify(EGUIAction action) {
  const FGUIEvent event(this, action);
  for (WWindow* window = this; window; window = window->parent_) {
    if (window->OnEvent(event)) return 1;
  }
  return 0;
}

int WWindow::Click() {
  if (!IsVisible()) return 0;
  Notify(GA_ButtonDown);
  Notify(GA_ButtonPress);
  return 1;
}

void WWindow::TickTree(float seconds) {
  if (animState_ == AS_Playing) RunFrames(seconds);
  OnTick(seconds, IsVisible());
  // By index, since a handler may load further windows.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->TickTree(seconds);
}

void WWindow::RunFrames(float seconds) {
  animSeconds_ += seconds;
  const double passed = animSeconds_ * kFramesPerSecond;
  const int steps = lastFrame_ - firstFrame_;
  if (repeats_ || passed < steps) {
    frame_ = firstFrame_ + static_cast<int>(std::fmod(passed, steps + 1));
    return;
  }
  frame_ = lastFrame_;
  animState_ = AS_Finished;
  OnEvent(FGUIEvent(this, GA_AnimFinished));
}

}  // namespace Corvane
