#pragma once

#include <vector>

#include "zek/common/framework/CmdPackWrapper.h"

// A table is kept as one vector a column, and has as many rows as `Column1`. Rows cut short fail
// the read, since the count promised them; a peer would keep what came.

/// Carries a sub-packet of the statistics tool to the server.
class ZEKCOMMON_API CCmdQueryToolRequest : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdQueryToolRequest, CCmdPackWrapper, 0x1100)
};

/// Carries a sub-packet of the statistics tool back.
class ZEKCOMMON_API CCmdQueryToolReply : public CCmdPackWrapper {
 public:
  ZEK_COMMAND(CCmdQueryToolReply, CCmdPackWrapper, 0x1101)
};

/// Asks to log the tool in.
struct ZEKCOMMON_API QT_Login_Request {
  ZEK_COMMAND_RECORD(QT_Login_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Answers the request to log the tool in.
struct ZEKCOMMON_API QT_Login_Reply {
  ZEK_COMMAND_RECORD(QT_Login_Reply, virtual)

  bool Flag = false;
  zek::WideString Text1, Text2;
  ZEK_FIELDS(Flag, Text1, Text2)
};

/// Asks to check the tool's version.
struct ZEKCOMMON_API QT_CheckVersion_Request {
  ZEK_COMMAND_RECORD(QT_CheckVersion_Request, virtual)

  zek::WideString Text1;
  ZEK_FIELDS(Text1)
};

/// Answers the request to check the tool's version.
struct ZEKCOMMON_API QT_CheckVersion_Reply {
  ZEK_COMMAND_RECORD(QT_CheckVersion_Reply, virtual)

  bool Flag = false;
  zek::WideString Text1;
  ZEK_FIELDS(Flag, Text1)
};

/// Gives the time from which the tables run.
struct ZEKCOMMON_API QT_TableTimeFrom_Reply {
  ZEK_COMMAND_RECORD(QT_TableTimeFrom_Reply, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Names the product that the queries concern.
struct ZEKCOMMON_API QT_SendProductType {
  ZEK_COMMAND_RECORD(QT_SendProductType, virtual)

  std::int32_t Value1 = 0;
  ZEK_FIELDS(Value1)
};

/// Gives what a query can choose from. Peers send all nine counts first.
struct ZEKCOMMON_API QT_QueryCondition_Reply {
  ZEK_COMMAND_RECORD(QT_QueryCondition_Reply, virtual)
  QT_QueryCondition_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_QueryCondition_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> List1, List2, List3, List4, List5, List6, List7, List8, List9;
  ZEK_FIELDS(Text1, wire::count(List1, wire::kRefusesNegativeCount),
             wire::count(List2, wire::kRefusesNegativeCount),
             wire::count(List3, wire::kRefusesNegativeCount),
             wire::count(List4, wire::kRefusesNegativeCount),
             wire::count(List5, wire::kRefusesNegativeCount),
             wire::count(List6, wire::kRefusesNegativeCount),
             wire::count(List7, wire::kRefusesNegativeCount),
             wire::count(List8, wire::kRefusesNegativeCount),
             wire::count(List9, wire::kRefusesNegativeCount), wire::items(List1),
             wire::items(List2), wire::items(List3), wire::items(List4), wire::items(List5),
             wire::items(List6), wire::items(List7), wire::items(List8), wire::items(List9))
};

/// Asks for the board game's daily figures.
struct ZEKCOMMON_API QT_Hrthmr3_DailyStats_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_DailyStats_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the board game's daily figures.
struct ZEKCOMMON_API QT_Hrthmr3_DailyStats_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_DailyStats_Reply, virtual)
  QT_Hrthmr3_DailyStats_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_DailyStats_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3, Column4, Column5;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4, Column5))
};

/// Asks for the figures of the board game's tycoon mode.
struct ZEKCOMMON_API QT_Hrthmr3_ZillionaireStats_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_ZillionaireStats_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the figures of the board game's tycoon mode.
struct ZEKCOMMON_API QT_Hrthmr3_ZillionaireStats_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_ZillionaireStats_Reply, virtual)
  QT_Hrthmr3_ZillionaireStats_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_ZillionaireStats_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3, Column4;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4))
};

/// Asks for the use of the tycoon mode's props.
struct ZEKCOMMON_API QT_Hrthmr3_ZillionaireProps_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_ZillionaireProps_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the use of the tycoon mode's props.
struct ZEKCOMMON_API QT_Hrthmr3_ZillionaireProps_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_ZillionaireProps_Reply, virtual)
  QT_Hrthmr3_ZillionaireProps_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_ZillionaireProps_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3, Column4, Column5;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4, Column5))
};

/// Asks for the props that were handed out.
struct ZEKCOMMON_API QT_Hrthmr3_PropsOutput_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_PropsOutput_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the props that were handed out.
struct ZEKCOMMON_API QT_Hrthmr3_PropsOutput_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_PropsOutput_Reply, virtual)
  QT_Hrthmr3_PropsOutput_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_PropsOutput_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3, Column4, Column5;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4, Column5))
};

/// Asks for the events that were triggered.
struct ZEKCOMMON_API QT_Hrthmr3_EventTrigger_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_EventTrigger_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the events that were triggered.
struct ZEKCOMMON_API QT_Hrthmr3_EventTrigger_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_EventTrigger_Reply, virtual)
  QT_Hrthmr3_EventTrigger_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_EventTrigger_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3, Column4;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4))
};

/// Asks for the weekly match's figures.
struct ZEKCOMMON_API QT_Hrthmr3_WeekMatchStats_Request {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_WeekMatchStats_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the weekly match's figures.
struct ZEKCOMMON_API QT_Hrthmr3_WeekMatchStats_Reply {
  ZEK_COMMAND_RECORD(QT_Hrthmr3_WeekMatchStats_Reply, virtual)
  QT_Hrthmr3_WeekMatchStats_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Hrthmr3_WeekMatchStats_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2 = {-1, -1, -1, -1, -1}, Column3 = Column2, Column4 = Column2,
                            Column5 = Column2, Column6 = Column2;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4, Column5, Column6))
};

/// Asks for the payments.
struct ZEKCOMMON_API QT_Payment_Pay_Request {
  ZEK_COMMAND_RECORD(QT_Payment_Pay_Request, virtual)

  std::int32_t Value1 = 1;
  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Value1, Text1, Text2, Text3, Text4, Text5)
};

/// Gives the payments.
struct ZEKCOMMON_API QT_Payment_Pay_Reply {
  ZEK_COMMAND_RECORD(QT_Payment_Pay_Reply, virtual)
  QT_Payment_Pay_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Payment_Pay_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0;
  zek::WideString Text1;
  std::vector<zek::WideString> Column1, Column2, Column3, Column4, Column5, Column6;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount), Value1, Value2, Value3,
             Value4, Value5, wire::rows(Column1, Column2, Column3, Column4, Column5, Column6))
};

/// Asks for what was spent.
struct ZEKCOMMON_API QT_Payment_Consumption_Request {
  ZEK_COMMAND_RECORD(QT_Payment_Consumption_Request, virtual)

  std::int32_t Value1 = 1;
  zek::WideString Text1, Text2, Text3;
  ZEK_FIELDS(Value1, Text1, Text2, Text3)
};

/// Gives what was spent.
struct ZEKCOMMON_API QT_Payment_Consumption_Reply {
  ZEK_COMMAND_RECORD(QT_Payment_Consumption_Reply, virtual)
  QT_Payment_Consumption_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Payment_Consumption_Reply)

  std::int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  zek::WideString Text1;
  std::vector<zek::WideString> Column1, Column2, Column3, Column4, Column5;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount), Value3, Value2, Value1,
             wire::rows(Column1, Column2, Column3, Column4, Column5))
};

/// Asks for the sports meet's payments.
struct ZEKCOMMON_API QT_Varn2Varn3_Pay_Request {
  ZEK_COMMAND_RECORD(QT_Varn2Varn3_Pay_Request, virtual)

  std::int32_t Value1 = 1;
  zek::WideString Text1, Text2, Text3, Text4, Text5;
  ZEK_FIELDS(Value1, Text1, Text2, Text3, Text4, Text5)
};

/// Gives the sports meet's payments.
struct ZEKCOMMON_API QT_Varn2Varn3_Pay_Reply {
  ZEK_COMMAND_RECORD(QT_Varn2Varn3_Pay_Reply, virtual)
  QT_Varn2Varn3_Pay_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_Varn2Varn3_Pay_Reply)

  std::int32_t Value1 = 0, Value2 = 0;
  float Value3 = 0;
  std::int32_t Value4 = 0;
  zek::WideString Text1;
  std::vector<zek::WideString> Column1, Column2, Column3, Column4;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount), Value1, Value2, Value3,
             Value4, wire::rows(Column1, Column2, Column3, Column4))
};

/// Asks for the players on line, by day.
struct ZEKCOMMON_API QT_OnlineQuery_DaysOnline_Request {
  ZEK_COMMAND_RECORD(QT_OnlineQuery_DaysOnline_Request, virtual)

  zek::WideString Text1, Text2;
  std::int32_t Value1 = 0;
  ZEK_FIELDS(Text1, Text2, Value1)
};

/// Gives the players on line, by day.
struct ZEKCOMMON_API QT_OnlineQuery_DaysOnline_Reply {
  ZEK_COMMAND_RECORD(QT_OnlineQuery_DaysOnline_Reply, virtual)
  QT_OnlineQuery_DaysOnline_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_OnlineQuery_DaysOnline_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2, Column3;
  std::vector<float> Column4;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount),
             wire::rows(Column1, Column2, Column3, Column4))
};

/// Asks for the players on line, by hour.
struct ZEKCOMMON_API QT_OnlineQuery_Hours24Online_Request {
  ZEK_COMMAND_RECORD(QT_OnlineQuery_Hours24Online_Request, virtual)

  zek::WideString Text1, Text2;
  ZEK_FIELDS(Text1, Text2)
};

/// Gives the players on line, by hour.
struct ZEKCOMMON_API QT_OnlineQuery_Hours24Online_Reply {
  ZEK_COMMAND_RECORD(QT_OnlineQuery_Hours24Online_Reply, virtual)
  QT_OnlineQuery_Hours24Online_Reply() = default;
  ZEK_KEEPS_ITSELF(QT_OnlineQuery_Hours24Online_Reply)

  zek::WideString Text1;
  std::vector<zek::WideString> Column1;
  std::vector<std::int32_t> Column2;
  ZEK_FIELDS(Text1, wire::count(Column1, wire::kRefusesNegativeCount), wire::rows(Column1, Column2))
};

/// Asks to store a list of hardware addresses.
struct ZEKCOMMON_API QT_InsertMac_Request {
  ZEK_COMMAND_RECORD(QT_InsertMac_Request, virtual)
  QT_InsertMac_Request() = default;
  ZEK_KEEPS_ITSELF(QT_InsertMac_Request)

  std::vector<zek::WideString> List1;
  ZEK_FIELDS(wire::list(List1, wire::kRefusesNegativeCount))
};

/// Asks for an overview of the payments.
struct ZEKCOMMON_API QT_OverviewPay_Request {
  ZEK_COMMAND_RECORD(QT_OverviewPay_Request, virtual)

  zek::WideString Text1, Text2;
  std::int32_t Value1 = 0;
  ZEK_FIELDS(Text1, Text2, Value1)
};

/// Gives an overview of the payments.
struct ZEKCOMMON_API QT_OverviewPay_Reply {
  ZEK_COMMAND_RECORD(QT_OverviewPay_Reply, virtual)

  zek::WideString Text1;
  float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0,
        Value8 = 0;
  ZEK_FIELDS(Text1, Value1, Value2, Value3, Value4, Value5, Value6, Value7, Value8)
};
