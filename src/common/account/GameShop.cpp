#include "zek/common/account/GameShop.h"

#include <algorithm>

zek::WideString FGameTrade::GetMainType() {
  return MainType.isEmpty() ? zek::WideString(L"Undefine") : MainType;
}

FGameTrade* FGameShop::GetShopTradeByName(zek::WideString name) {
  const auto entry = ShopTrades.find(name);
  return entry != ShopTrades.end() ? &entry->second : nullptr;
}

FInPurchaseGameTrade* FGameShop::GetInPurchaseGameTradeByName(zek::WideString name) {
  const auto trade = std::ranges::find(InPurchaseTrades, name, &FGameTrade::Name);
  return trade != InPurchaseTrades.end() ? &*trade : nullptr;
}
