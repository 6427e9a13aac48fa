#include "common/Sounds.h"
#include "common/Text.h"
#include "game/GameBaseBall.h"
#include "inputhub/RemoteManager.h"
#include "inputhub/VirtualRemote.h"
#include "pawn/BaseballPawn.h"

namespace Corvane {
namespace {

constexpr int kSwallowedMouseKey = 7;

struct SoundKey {
  int Code;
  const wchar_t* Event;
};

/// The arrow keys of a keyboard try out sounds.
constexpr SoundKey kSoundKeys[] = {
    {37, Sound::kHitBad}, {38, Sound::kHomeRun}, {40, Sound::kHitGood}};

bool HasRemote(int player) {
  return player == 0 || player == 1;
}

}  // namespace

int FGameBaseBall::OnEvent(const FEvent& event) {
  if (!LevelReady) return 0;
  FMiniGameCommon::OnEvent(event);
  if (const auto* mouse = event.As<FMouseEvent>()) return mouse->Key == kSwallowedMouseKey;
  if (const auto* remote = event.As<FControllerEvent>()) return OnRemoteKey(*remote);
  if (const auto* named = event.As<FGameEvent>()) OnGameEvent(*named);
  if (const auto* keyboard = event.As<FKeyboardEvent>(); keyboard && keyboard->Down) {
    for (const SoundKey& key : kSoundKeys) {
      if (key.Code == keyboard->Code) Sound::Play(key.Event);
    }
  }
  return 0;
}

int FGameBaseBall::OnRemoteKey(const FControllerEvent& event) {
  if (StateId == GS_Guide && GameStateMachine) GameStateMachine->OnEvent(event);
  const int batter = Batter->PlayerIndex;
  if (!HasRemote(event.Player) || (HasRemote(batter) && event.Player != batter)) return 0;

  const bool pressed = event.Action == KA_Press;
  if (pressed || event.Action == KA_Release) KeyStates[event.Player].SetKey(event.Key, pressed);
  if (pressed && event.Key == RK_Confirm) startKeyPressed_ = true;
  if (pressed && event.Key == RK_Recentre) {
    if (!HasRemote(batter)) return 0;
    RecentreBatterRemote();
  }
  SyncPlayerKeys(event.Player);
  return 1;
}

void FGameBaseBall::RecentreBatterRemote() {
  if (FVirtualRemote* remote = GetBatterRemote()) remote->CorrectSMCA();
  if (StateId != GS_MainMenu) Hud.ShowAdjustHints(false);
  if (StateId == GS_Ready && std::exchange(IntroductionClosed, false)) Hud.ShowButtonPrompts();
}

void FGameBaseBall::OnGameEvent(const FGameEvent& event) {
  // Hosts spell the name this way.
  if (SameText(event.Name, L"DeamonSocketEvent")) {
    if (event.Payload) Server.Receive(*static_cast<CCmdPackager*>(event.Payload));
  } else if (StateId == GS_Guide && GameStateMachine &&
             (SameText(event.Name, L"CommonUIEvent") ||
              SameText(event.Name, L"BackFromCommonUIEvent"))) {
    GameStateMachine->OnEvent(event);
  }
}

void FGameBaseBall::SyncPlayerKeys(int player) {
  if (!HasRemote(player)) return;
  for (const ABaseballPawn* pawn : {Batter, Pitcher}) {
    auto* controller = dynamic_cast<OPlayerController*>(pawn->Controller.get());
    if (controller && pawn->PlayerIndex == player)
      controller->Input->Buttons = KeyStates[player].Buttons;
  }
}

FVirtualRemote* FGameBaseBall::GetBatterRemote() const {
  if (!GFRemoteManager || !HasRemote(Batter->PlayerIndex)) return nullptr;
  return GFRemoteManager->GetRemote(Batter->PlayerIndex);
}

std::optional<SSensorData> FGameBaseBall::GetBatterAcceleration() const {
  const TArray<SSensorData>& accelerations = GetBatterAccelerations();
  if (accelerations.IsEmpty()) return std::nullopt;
  return accelerations.Last();
}

const TArray<SSensorData>& FGameBaseBall::GetBatterAccelerations() const {
  accelerations_.Empty();
  if (FVirtualRemote* remote = GetBatterRemote()) {
    remote->GetDataCache(&accelerations_, &angularRates_, nullptr, 0);
  }
  return accelerations_;
}

std::optional<SSensorData> FGameBaseBall::GetBatterEuler() const {
  FVirtualRemote* remote = GetBatterRemote();
  if (!remote) return std::nullopt;
  SSensorData euler;
  remote->GetCurEuler(&euler);
  return euler;
}

}  // namespace Corvane
