#pragma once

#include "zek/common/Api.h"
#include "zek/core/String.h"

/// \file
/// The figures and names that hosts and servers share. The library itself reads none of them.

/// Limits.
extern ZEKCOMMON_API const int G_MaxServerId, g_BagSpaceDefault, g_VIPLevel_Max;

/// The energy that a game costs.
extern ZEKCOMMON_API const int g_MissionCostEnergy, g_RushCostEnergy, g_SingleTrainCostEnergy,
    g_DoubleTrainCostEnergy, g_MatchCostEnergy;

/// Prices.
extern ZEKCOMMON_API const int g_UnlockTrainPrice, g_UnlockRushPriceMin, g_UnlockRushPriceMax,
    g_UnlockRushPriceDiff, g_EnergyPay_MaxPrice, G_BigTable_Diamond, g_OneDiamond_CDTime;

/// What is free, by VIP level.
extern ZEKCOMMON_API const int g_TrainFreeTimes_VIP_0, g_TrainFreeTimes_VIP_1,
    g_RushFreeTimes_VIP_0, g_RushFreeTimes_VIP_1, g_MusicFreeTimes_VIP_0, g_MusicFreeTimes_VIP_1,
    g_BrainFreeTimes_VIP_0, g_BrainFreeTimes_VIP_1, g_MaxFreeAddGoldTimes_NoVIP,
    g_MaxFreeAddGoldTimes_VIP;

/// Energy and savings, by VIP level.
extern ZEKCOMMON_API const int g_EnergyMax_VIP_0, g_EnergyMax_VIP_1, g_EnergyFreeTime_VIP_0,
    g_EnergyFreeTime_VIP_1, g_EnergyFreeTime_VIP_2, g_EnergyFreeTime_VIP_3, g_EnergyFreeTime_VIP_4,
    g_EnergyFreeTime_VIP_5, g_BankSaving_VIP_1, g_BankSaving_VIP_2, g_BankSaving_VIP_3,
    g_BankSaving_VIP_4, g_BankSaving_VIP_5;

/// The latest time at which a VIP level can end.
extern ZEKCOMMON_API const zek::WideString g_VIPLevel_Max_Time;

/// What a payment buys.
extern ZEKCOMMON_API const zek::WideString g_PayType_Diamond, g_PayType_Vip1, g_PayType_Vip2,
    g_PayType_Vip3, g_PayType_Vip4;

/// The devices of the zero-price offers.
extern ZEKCOMMON_API const zek::WideString g_VuzeDariRadLetvBluetooth, g_VuzeDariRadLetvCamera,
    g_VuzeDariRadLetvRemote, g_VuzeDariRadTCLCamera, g_VuzeDariRadXiaomiBluetooth,
    g_VuzeDariRadXiaomiRemote, g_VuzeDariRadXiaomiSubController;
