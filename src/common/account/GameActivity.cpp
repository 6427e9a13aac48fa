#include "zek/common/account/GameActivity.h"

#include <algorithm>

#include "account/StoredText.h"
#include "framework/Arithmetic.h"
#include "platform/Format.h"

namespace {

constexpr const wchar_t* kProgressFormat = L"%d|%d|%d";

}  // namespace

bool FGameActivityChristmas::DealActivity(CCmdHead*) {
  return false;
}

zek::WideString FGameActivityChristmas::ToString() {
  return platform::format(kProgressFormat, Counter, ActiveToday, MissedDays).c_str();
}

void FGameActivityChristmas::FromString(zek::WideString& text) {
  if (text.isEmpty()) return;
  int active = 0;
  platform::scan(text.getBuffer(), kProgressFormat, &Counter, &active, &MissedDays);
  ActiveToday = active != 0;
}

bool FGameActivityChristmas::CheckEnable() {
  Enabled = false;
  if (Kind <= 0) return false;
  const zek::Time now = zek::Time::now();
  State = now < stored::timeOf(StartTime) ? kNotBegun
          : now > stored::timeOf(EndTime) ? kOver
                                          : kRunning;
  Enabled = State == kRunning;
  return Enabled;
}

void FGameActivityChristmas::DailyClear() {
  const bool wasActive = std::exchange(ActiveToday, false);
  if (!Enabled) return;
  if (!wasActive) MissedDays = zek::wire::wrappingAdd(MissedDays, 1);
  if (MissedDays <= 0) return;

  const std::int32_t loss = MissedDays == 1 ? 2 : MissedDays == 2 ? 3 : Counter;
  Counter = std::max(Counter, loss) - loss;
}
