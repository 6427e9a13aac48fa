#include "host/EventQueue.h"

#include "corvane/InputCommon.h"
#include "corvane/MiniGame.h"

namespace Corvane {
namespace {

void Dispatch(const FEvent& event) {
  if (const auto* key = event.As<FControllerEvent>()) FInputCommon::OnControllerEvent(*key);
  if (FMiniGameCommon* game = GRoot.GetGame()) game->OnEvent(event);
}

/// Appends a copy of `event` as whichever of the classes it is.
template <class... Events>
void AppendCopy(const FEvent& event, std::vector<std::variant<Events...>>& queue) {
  ((event.GetType() == Events::kType ? queue.push_back(*event.As<Events>()) : void()), ...);
}

}  // namespace

FEventQueue::FEventQueue()
    : posted_(GRoot.GetInputDeviceManager()->Posted.Connect(
          [this](const FEvent& event) { OnPosted(event); })) {}

void FEventQueue::Deliver() {
  std::vector<FAnyEvent> events;
  {
    const std::lock_guard hold(mutex_);
    events.swap(waiting_);
  }
  for (const FAnyEvent& event : events) std::visit(Dispatch, event);
}

void FEventQueue::OnPosted(const FEvent& event) {
  const auto* named = event.As<FGameEvent>();
  if (named && named->Payload) return Dispatch(event);
  const std::lock_guard hold(mutex_);
  AppendCopy(event, waiting_);
}

}  // namespace Corvane
