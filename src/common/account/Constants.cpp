#include "zek/common/account/Constants.h"

const int G_MaxServerId = 20;
const int g_BagSpaceDefault = 10;
const int g_VIPLevel_Max = 51;

const int g_MissionCostEnergy = 10;
const int g_RushCostEnergy = 10;
const int g_SingleTrainCostEnergy = 10;
const int g_DoubleTrainCostEnergy = 20;
const int g_MatchCostEnergy = 10;

const int g_UnlockTrainPrice = 10;
const int g_UnlockRushPriceMin = 5;
const int g_UnlockRushPriceMax = 50;
const int g_UnlockRushPriceDiff = 5;
const int g_EnergyPay_MaxPrice = 20;
const int G_BigTable_Diamond = 100;
const int g_OneDiamond_CDTime = 5760;

const int g_TrainFreeTimes_VIP_0 = 6;
const int g_TrainFreeTimes_VIP_1 = 100;
const int g_RushFreeTimes_VIP_0 = 2;
const int g_RushFreeTimes_VIP_1 = 3;
const int g_MusicFreeTimes_VIP_0 = 6;
const int g_MusicFreeTimes_VIP_1 = 100;
const int g_BrainFreeTimes_VIP_0 = 6;
const int g_BrainFreeTimes_VIP_1 = 100;
const int g_MaxFreeAddGoldTimes_NoVIP = 1;
const int g_MaxFreeAddGoldTimes_VIP = 2;

const int g_EnergyMax_VIP_0 = 100;
const int g_EnergyMax_VIP_1 = 1000;
const int g_EnergyFreeTime_VIP_0 = 86400;
const int g_EnergyFreeTime_VIP_1 = 86400;
const int g_EnergyFreeTime_VIP_2 = 86400;
const int g_EnergyFreeTime_VIP_3 = 86400;
const int g_EnergyFreeTime_VIP_4 = 86400;
const int g_EnergyFreeTime_VIP_5 = 86400;
const int g_BankSaving_VIP_1 = 20;
const int g_BankSaving_VIP_2 = 50;
const int g_BankSaving_VIP_3 = 100;
const int g_BankSaving_VIP_4 = 99999999;
const int g_BankSaving_VIP_5 = 99999999;

const zek::WideString g_VIPLevel_Max_Time = L"3000-1-1 4:0:0";

const zek::WideString g_PayType_Diamond = L"Diamond";
const zek::WideString g_PayType_Vip1 = L"VIP1";
const zek::WideString g_PayType_Vip2 = L"VIP2";
const zek::WideString g_PayType_Vip3 = L"VIP3";
const zek::WideString g_PayType_Vip4 = L"VIP4";

const zek::WideString g_VuzeDariRadLetvBluetooth = L"LetvHandle";
const zek::WideString g_VuzeDariRadLetvCamera = L"LetvKinect";
const zek::WideString g_VuzeDariRadLetvRemote = L"LetvController";
const zek::WideString g_VuzeDariRadTCLCamera = L"TCLKinect";
const zek::WideString g_VuzeDariRadXiaomiBluetooth = L"MitvHandle";
const zek::WideString g_VuzeDariRadXiaomiRemote = L"MitvController";
const zek::WideString g_VuzeDariRadXiaomiSubController = L"MitvSubController";
