#include "hud/AchievementPopups.h"

#include <algorithm>
#include <cmath>

namespace Corvane {
namespace {

constexpr float kSecondsEach = 2;
constexpr int kMostWaiting = 5;
constexpr int kMostShown = 4;

constexpr std::pair<int, const wchar_t*> kWindows[] = {
    {101, L"JDSL"}, {102, L"YLMB"}, {103, L"RJ"},   {104, L"QLB"},  {201, L"WMHS"},
    {202, L"ZDSB"}, {203, L"GLH"},  {301, L"RNSQ"}, {302, L"JZBK"}, {303, L"DLM"}};

}  // namespace

void FAchievementPopups::FindWindows() {
  for (const auto& [id, name] : kWindows) windows_[id] = FWindowHandle::Find(name);
}

void FAchievementPopups::Add(int id) {
  if (queue_.Num() < kMostWaiting) queue_.Add(id);
}

void FAchievementPopups::Update(float seconds) {
  if (queue_.IsEmpty()) return;
  timer_ += seconds;
  if (timer_ > std::min(queue_.Num(), kMostShown) * kSecondsEach) return Clear();
  const int due = std::max(1, static_cast<int>(std::ceil(timer_ / kSecondsEach)));
  if (std::exchange(shown_, due) == due) return;
  const int index = queue_.Num() - due;
  if (due > 1) ShowAchievementPopup(queue_[index + 1], false);
  ShowAchievementPopup(queue_[index], true);
}

void FAchievementPopups::Clear() {
  for (const int id : queue_) ShowAchievementPopup(id, false);
  queue_.Empty();
  timer_ = 0;
  shown_ = 0;
}

void FAchievementPopups::ShowAchievementPopup(int id, bool show) {
  const FWindowHandle window = windows_[id].Show(show);
  if (animated_.insert(id).second) window.Play(1, 60);
}

}  // namespace Corvane
