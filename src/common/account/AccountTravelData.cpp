#include "zek/common/account/AccountTravelData.h"

#include "account/StoredText.h"
#include "platform/Format.h"

namespace {

constexpr int kKnownVersion = 0;

/// By the attraction's own id, since the host may have filed it under any key.
auto* findAttraction(auto& attractions, int id) {
  for (auto& [key, attraction] : attractions) {
    if (attraction.IsValid() && attraction.AttractionId == id) return &attraction;
  }
  return static_cast<decltype(&attractions.begin()->second)>(nullptr);
}

}  // namespace

void AccountTravelData::SetAnalyVersion(const zek::WideString& text) {
  if (text.isEmpty()) return;
  if (text.find(L'|') < 0) {
    Version = kKnownVersion;
  } else {
    platform::scan(text.getBuffer(), L"%d", &Version);
  }
}

zek::WideString AccountTravelData::getStringFromAnalyVersion(zek::WideString& text) {
  return text.getSubString(text.find(L'|') + 1);
}

void AccountTravelData::LoadAttractDataFromString(const zek::WideString& text) {
  if (Version != kKnownVersion) return;
  for (const std::wstring& entry : stored::entriesOf(text, L';')) {
    FAttractData attraction;
    platform::scan(entry.c_str(), L"%d-%d-%d", &attraction.AttractionId, &attraction.Unlocked,
                   &attraction.TaskLevel);
    if (attraction.IsValid()) Attractions[attraction.AttractionId] = attraction;
  }
}

zek::WideString AccountTravelData::SaveStringFromAttractData() {
  if (Attractions.empty() || Version != kKnownVersion) return {};
  std::wstring text = platform::format(L"%d|", Version);
  for (auto& [key, attraction] : Attractions) {
    if (!attraction.IsValid()) continue;
    text += platform::format(L"%d-%d-%d;", attraction.AttractionId, attraction.Unlocked,
                             attraction.TaskLevel);
  }
  return text.c_str();
}

void AccountTravelData::SetAddNewAttractData(FAttractData attraction) {
  if (attraction.IsValid() && !findAttraction(Attractions, attraction.AttractionId)) {
    Attractions[attraction.AttractionId] = attraction;
  }
}

void AccountTravelData::SetAttractToUnlock(int id) {
  FAttractData* attraction = findAttraction(Attractions, id);
  if (!attraction) return;
  attraction->Unlocked = 1;
  Attractions[id] = *attraction;
}

int AccountTravelData::getIsUnlockedValue(int id) {
  const FAttractData* attraction = findAttraction(Attractions, id);
  return attraction ? attraction->Unlocked : 0;
}

int AccountTravelData::getTaskLevelValue(int id) {
  const FAttractData* attraction = findAttraction(Attractions, id);
  return attraction ? attraction->TaskLevel : 0;
}
