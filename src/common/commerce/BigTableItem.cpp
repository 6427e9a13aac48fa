#include "zek/common/commerce/ShopPayloads.h"

bool FBigTableItem::IsHaveSku() {
  // A negative stock never runs out, and two stocks of 0 or more are looked at apart rather than
  // added, so that two large ones cannot overflow into none.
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
