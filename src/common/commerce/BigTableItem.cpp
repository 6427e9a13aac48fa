#include "zek/common/commerce/ShopPayloads.h"

bool FBigTableItem::IsHaveSku() {
  return Value5 != 0 || Value6 != 0;
}

void FBigTableItem::SubtractSku() {
  if (Value5 < 0 || Value6 < 0) return;
  if (Value5 > 0) {
    --Value5;
  } else if (Value6 > 0) {
    --Value6;
  }
}
