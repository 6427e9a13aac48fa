#pragma once

#include <map>
#include <set>

#include "corvane/Array.h"
#include "hud/WindowHandle.h"

namespace Corvane {

/// Shows earned achievements one after the other, the latest first.
class FAchievementPopups {
 public:
  void FindWindows();

  /// One that arrives while five are waiting is not shown.
  void Add(int id);
  void Update(float seconds);
  /// Hides and forgets those that are waiting.
  void Clear();
  /// A window plays its animation only the first time that it is shown after this.
  void AnimateAgain() { animated_.clear(); }

 private:
  void ShowAchievementPopup(int id, bool show);

  std::map<int, FWindowHandle> windows_;
  std::set<int> animated_;
  TArray<int> queue_;
  float timer_ = 0;
  /// Which one is showing, counted from the end of the queue; 0 for none.
  int shown_ = 0;
};

}  // namespace Corvane
