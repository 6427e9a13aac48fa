#pragma once

#include <map>
#include <vector>

#include "zek/common/account/GameItem.h"

/// One offer of the shop, with the items that it delivers.
struct ZEKCOMMON_API FGameTrade {
  ZEK_RECORD(FGameTrade)

  FGameTrade() = default;
  FGameTrade(const FGameTrade&) = default;
  FGameTrade& operator=(const FGameTrade&) = default;

  /// "Undefine" when it has none.
  zek::WideString GetMainType();

  zek::WideString Name, Text2, MainType;
  std::int32_t Integer1 = 0, Integer2 = 0;
  std::vector<FGameItem> Items;
  ZEK_FIELDS(wire::list(Items, wire::kEmptiedBeforeCount), Name, Text2, MainType, Integer2,
             Integer1)
};

/// An offer that is bought through an in-app purchase.
struct ZEKCOMMON_API FInPurchaseGameTrade : FGameTrade {
  ZEK_RECORD(FInPurchaseGameTrade)

  std::int32_t PurchaseInteger1 = 0, PurchaseInteger2 = 0;
  zek::WideString PurchaseText;
  ZEK_FIELDS(wire::base<FGameTrade>(*this), PurchaseInteger1, PurchaseText, PurchaseInteger2)
};

/// All the offers of the shop. Peers may leave either list off the end of a payload.
struct ZEKCOMMON_API FGameShop {
  ZEK_RECORD(FGameShop)

  FGameShop() = default;
  FGameShop(const FGameShop&) = default;
  FGameShop& operator=(const FGameShop&) = default;

  /// Null when there is none.
  FGameTrade* GetShopTradeByName(zek::WideString name);
  FInPurchaseGameTrade* GetInPurchaseGameTradeByName(zek::WideString name);

  std::vector<FInPurchaseGameTrade> InPurchaseTrades;
  std::map<zek::WideString, FGameTrade> ShopTrades;
  // Both lists are emptied first, so that a trade that fails leaves none of the old ones.
  ZEK_FIELDS(wire::custom([this](auto& transfer) {
               if constexpr (std::remove_reference_t<decltype(transfer)>::kReads) {
                 InPurchaseTrades.clear();
                 ShopTrades.clear();
               }
               return true;
             }),
             wire::list(InPurchaseTrades, wire::kCountMayBeMissing),
             wire::keyedBy(ShopTrades, &FGameTrade::Name, wire::kCountMayBeMissing))
};
