#include "standin/Onlooker.h"

#include <algorithm>

#include "corvane/Root.h"
#include "corvane/SoundSystem.h"
#include "standin/Ballpark.h"

namespace standin {

using namespace Corvane;

namespace {

/// Where the pitcher stands on the field level; the ball being thrown is the one nearest to it.
constexpr FVector3 kMound{-460, 1800, -190};

/// Two screens count hits, and at most one of them is up at a time.
FString shownHits() {
  if (isVisible(L"CatchNum")) return textOf(L"CatchNum");
  return isVisible(L"TaskFrame") ? textOf(L"TaskHittedNum") : FString();
}

/// No hit sound is a miss; otherwise the referee, the grade, the crowd and what the screen showed
/// decide.
Verdict judge(const PitchReport& pitch) {
  if (!pitch.heard(L"Hit_Good") && !pitch.heard(L"Hit_Bad")) return Verdict::Miss;
  if (pitch.heard(L"Referee_HomeRun")) return Verdict::HomeRun;
  if (pitch.heard(L"Grade_Bad")) return Verdict::OffTarget;
  const bool shown = !pitch.distance.IsEmpty() || !pitch.points.IsEmpty() || !pitch.hits.IsEmpty();
  return shown && !pitch.heard(L"Amb_Disappoint") ? Verdict::Fair : Verdict::Foul;
}

}  // namespace

bool PitchReport::heard(const FString& ending) const {
  return std::ranges::any_of(
      sounds, [&](const FString& sound) { return sound.View().ends_with(ending.View()); });
}

Onlooker::Onlooker() {
  if (const FSoundSystem* sounds = GRoot.GetSoundSystem()) soundsHeard_ = sounds->Played.Total();
}

void Onlooker::watch() {
  const TJournal<FString>& played = GRoot.GetSoundSystem()->Played;
  const std::size_t fresh = std::min(played.Total() - soundsHeard_, played.Entries().size());
  soundsHeard_ = played.Total();
  std::for_each(played.Entries().end() - fresh, played.Entries().end(),
                [this](const FString& sound) { hear(sound); });
  if (pitch_) readDisplay(*pitch_);
}

void Onlooker::hear(const FString& sound) {
  if (sound.View().ends_with(L"ThrowWhoose")) {
    endPitch();
    beginPitch();
  } else if (sound.View().ends_with(L"GameplayUI_Start")) {
    endPitch();
    pitches_ = 0;
  } else if (sound.View().ends_with(L"GameplayUI_Finish")) {
    endPitch();
    ++rounds_;
  } else if (pitch_) {
    pitch_->sounds.push_back(sound);
  }
}

void Onlooker::beginPitch() {
  pitch_.emplace();
  pitch_->round = rounds_;
  pitch_->number = ++pitches_;
  pitch_->speed = textOf(L"BallVel") + L" " + textOf(L"meterPerSec");
  hitsBefore_ = shownHits();
  const TArray<AActor*> balls = findActors(L"ABaseBall");
  ball_ = std::ranges::min(balls, {},
                           [](const AActor* ball) { return (ball->Location - kMound).Size(); });
}

void Onlooker::readDisplay(PitchReport& pitch) {
  if (isVisible(L"BallDistance")) pitch.distance = textOf(L"BallDistance");
  if (isAnimating(L"AccHitScore")) pitch.points = textOf(L"AccHitScore");
  if (const FString hits = shownHits(); hits != hitsBefore_) pitch.hits = hits;
  pitch.early |= isAnimating(L"BitFastImage");
  pitch.late |= isAnimating(L"BitSlowImage");
}

void Onlooker::endPitch() {
  if (!pitch_) return;
  pitch_->verdict = judge(*pitch_);
  if (onPitch) onPitch(*pitch_);
  pitch_.reset();
  ball_ = nullptr;
}

}  // namespace standin
