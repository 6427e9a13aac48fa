#pragma once

#include "corvane/Root.h"
#include "corvane/SoundSystem.h"

#define BASEBALL_EVENT(path) L"R7_Orvik_Baseball/static_sounds/" path
#define BASEBALL_STREAM(path) L"R7_Orvik_Baseball/stream_sounds/" path

/// The game's sound events and streams.
namespace Corvane::Sound {

inline constexpr auto kSwing = BASEBALL_EVENT("Animation/Nolvia_Baseball_Swing");
inline constexpr auto kThrow = BASEBALL_EVENT("Animation/Nolvia_Baseball_ThrowWhoose");
inline constexpr auto kHitGood = BASEBALL_EVENT("Animation/Nolvia_Baseball_Hit_Good");
inline constexpr auto kHitBad = BASEBALL_EVENT("Animation/Nolvia_Baseball_Hit_Bad");
inline constexpr auto kHomeRun = BASEBALL_EVENT("Voice/Nolvia_Baseball_Referee_HomeRun");

inline constexpr auto kCheer = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer");
inline constexpr auto kCheerBest = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer_Best");
inline constexpr auto kCheerNormal = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer_Normal");
inline constexpr auto kCheerNotBad = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer_Notbad");
inline constexpr auto kCheerCombo = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer_5Combo");
inline constexpr auto kCheerLongCombo =
    BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Cheer_6ComboMore");
inline constexpr auto kDisappoint = BASEBALL_EVENT("Amb_Memory/Nolvia_Baseball_Amb_Disappoint");

inline constexpr auto kStart = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_GameplayUI_Start");
inline constexpr auto kFinish = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_GameplayUI_Finish");
inline constexpr auto kCameraMove = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Camera_Move");
inline constexpr auto kGradeBest = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Grade_Best");
inline constexpr auto kGradeNormal = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Grade_Normal");
inline constexpr auto kGradeNotBad = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Grade_NotBad");
inline constexpr auto kGradeBad = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Grade_Bad");
/// A format for the combos 1 to 8.
inline constexpr auto kGradeCombo = BASEBALL_EVENT("UI_Gameplay/Nolvia_Baseball_Grade_Combo%d");

inline constexpr auto kMenuMusic = BASEBALL_STREAM("Music/Nolvia_Baseball_MenuBgm");
inline constexpr auto kIntroMusic = BASEBALL_STREAM("Music/Nolvia_Baseball_GameplayIntro");
inline constexpr auto kGameMusic = BASEBALL_STREAM("Music/Nolvia_Baseball_GameplayBgm");
inline constexpr auto kMatchIntroMusic = BASEBALL_STREAM("Music/Nolvia_Baseball_MatchModeIntro");
inline constexpr auto kScoreListMusic = BASEBALL_STREAM("Music/Nolvia_Baseball_ScoreListBgm");
inline constexpr auto kCrowd = BASEBALL_STREAM("Amb_Stream/Nolvia_Baseball_Amb_Big");
inline constexpr auto kIntroCheer = BASEBALL_STREAM("Amb_Stream/Nolvia_Baseball_Amb_IntroCheer");
inline constexpr auto kCheerHard = BASEBALL_STREAM("Amb_Stream/Nolvia_Baseball_Amb_CheerHard");
/// The trailing blank is part of the path.
inline constexpr auto kMatchCrowd = BASEBALL_STREAM("Amb_Stream/Nolvia_Baseball_MatchAmb_Big ");

/// The sounds that a pause silences.
inline constexpr int kGameGroup = 2;

inline void Play(const FString& event, const AActor* at = nullptr) {
  GRoot.GetSoundSystem()->PlayEvent(event, at);
}

/// Plays an event that may still be sounding from the last time.
inline void PlayOverlapping(const FString& event) {
  GRoot.GetSoundSystem()->PlayEvent(event, nullptr, 0, 1);
}

inline void Loop(const FString& stream) {
  GRoot.GetSoundSystem()->PlayStream(stream, 1);
}

inline void PlayOnce(const FString& stream) {
  GRoot.GetSoundSystem()->PlayStream(stream, 0);
}

inline void Stop(const FString& stream) {
  GRoot.GetSoundSystem()->StopStream(stream);
}

}  // namespace Corvane::Sound

#undef BASEBALL_EVENT
#undef BASEBALL_STREAM
