#pragma once

#include <mutex>
#include <variant>
#include <vector>

#include "corvane/Event.h"
#include "corvane/Signal.h"

namespace Corvane {

/// Keeps what is posted to the input device manager, from any thread, until the game thread
/// delivers it to the running game.
class FEventQueue {
 public:
  FEventQueue();

  /// What the game posts meanwhile waits for the next call.
  void Deliver();

 private:
  using FAnyEvent = std::variant<FMouseEvent, FKeyboardEvent, FControllerEvent, FGUIEvent,
                                 FGameEvent, FTouchEvent>;

  void OnPosted(const FEvent& event);

  std::mutex mutex_;
  std::vector<FAnyEvent> waiting_;
  FConnection posted_;
};

}  // namespace Corvane
