#include "zek/common/account/GameItem.h"

#include "account/StoredText.h"

const zek::WideString FGameItem::_DiscardStartTime = L"2000-1-1 0:0:0";

bool FGameItem::IsValid() {
  return !Name.isEmpty() && Count > 0 &&
         (ExpiryTime.isEmpty() || stored::secondsUntil(ExpiryTime) > 0);
}
