#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "account/StoredText.h"
#include "platform/Format.h"
#include "zek/common/account/AccountData.h"

namespace {

constexpr int kSlotCount = 20;
constexpr std::size_t kLongestTime = 99;
constexpr std::size_t kLongestName = 49;

/// Some thirty million years: beyond any real expiry, and safely within the calendar.
constexpr long long kLatestExpiry = 1'000'000'000'000'000;

/// A score came from a peer, and need not be a number that an `int` can hold.
int wholePoints(double score) {
  using Limits = std::numeric_limits<int>;
  return std::isnan(score)
             ? 0
             : static_cast<int>(std::clamp<double>(score, Limits::min(), Limits::max()));
}

/// An entry that begins with a text and a bar.
struct Labelled {
  zek::WideString label;
  const wchar_t* rest = L"";
};

/// Nothing is left to read unless the label has 1 to `longest` characters.
Labelled splitLabel(const std::wstring& entry, std::size_t longest) {
  const std::size_t bar = entry.find(L'|');
  if (bar == 0 || bar > longest) return {};
  return {entry.substr(0, bar).c_str(), entry.c_str() + bar + 1};
}

void loadRecord(AccountData& account, const std::wstring& entry) {
  FGameObject game;
  int score = -1, playCount = 0, coolDown = 0, flag = 1;
  platform::scan(entry.c_str(), L"%d|%d|%d|%d|%d", &game.GameId, &score, &playCount, &coolDown,
                 &flag);
  if (!game.IsValid()) return;

  const auto [place, isNew] = account.TrainingRecords.try_emplace(game.GameId);
  FGameTraining& record = place->second;
  if (isNew) record.GameId = game.GameId;
  record.BestScore = static_cast<float>(score);
  record.PlayCount = playCount;
  record.CoolDown = coolDown;
  record.Flag2 = flag > 0;
}

void loadSlot(AccountData& account, const std::wstring& entry) {
  const auto [time, rest] = splitLabel(entry, kLongestTime);
  int slot = -1;
  platform::scan(rest, L"%d", &slot);
  if (slot != -1) account.SlotTimes[slot] = time;
}

}  // namespace

zek::WideString AccountData::SaveStringFromTraining() {
  if (TrainingRecords.empty()) return {};
  std::wstring text;
  std::array<zek::WideString, kSlotCount> slots;
  for (auto& [gameId, record] : TrainingRecords) {
    if (!record.IsValid()) continue;
    if (record.Integer2 >= 0 && record.Integer2 < kSlotCount)
      slots[record.Integer2] = record.LastPlayTime;
    text += platform::format(L"%d|%d|%d|%d|%d_", record.GameId, wholePoints(record.BestScore),
                             record.PlayCount, record.CoolDown, record.Flag2);
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    text += platform::format(L"%s|%d_", slots[slot].getBuffer(), slot);
  }
  return text.c_str();
}

void AccountData::LoadTrainingFromString(const zek::WideString& text) {
  for (const std::wstring& entry : stored::entriesOf(text, L'_')) {
    const bool holdsTime = entry.find(L':') != entry.npos;
    holdsTime ? loadSlot(*this, entry) : loadRecord(*this, entry);
  }
}

zek::WideString AccountData::SaveStringFromItem() {
  const zek::Time start = stored::timeOf(FGameItem::_DiscardStartTime);
  std::wstring text;
  for (FGameItem& item : Items) {
    if (!item.IsValid()) continue;
    const long long seconds =
        item.ExpiryTime.isEmpty() ? 0 : (stored::timeOf(item.ExpiryTime) - start).getTotalSeconds();
    text += platform::format(L"%s|%d|%lld=", item.Name.getBuffer(), item.Count, seconds);
  }
  return text.c_str();
}

void AccountData::LoadItemFromString(const zek::WideString& text) {
  const zek::Time start = stored::timeOf(FGameItem::_DiscardStartTime);
  for (const std::wstring& entry : stored::entriesOf(text, L'=')) {
    const auto [name, rest] = splitLabel(entry, kLongestName);
    FGameItem item;
    long long seconds = 0;
    if (platform::scan(rest, L"%d|%lld", &item.Count, &seconds) != 2) continue;

    item.Name = name;
    if (seconds > 0) {
      item.ExpiryTime =
          (start + zek::TimeSpan(std::min(seconds, kLatestExpiry))).convertToString(false);
    }
    if (item.IsValid()) Items.push_back(std::move(item));
  }
}
