#include <gmock/gmock.h>

#include <climits>

#include "common/Delivered.h"
#include "common/HandMade.h"
#include "common/Payload.h"
#include "zek/common/commerce/BillingCommands.h"
#include "zek/common/commerce/CurrencyCommands.h"
#include "zek/common/commerce/InPurchasePacks.h"
#include "zek/common/commerce/Profiling.h"
#include "zek/common/commerce/QueryTool.h"
#include "zek/common/commerce/ShopPayloads.h"

namespace {

using test::HandMade;
using testing::ElementsAre;
using testing::IsEmpty;

HandMade newHead() {
  return HandMade().raw(test::kNewHead);
}

TEST(BillingCommands, TravelWithTheStreamHeader) {
  CCmdCurrencyQuery query;
  query.Value1 = 7;
  CCmdPackager package;
  ASSERT_TRUE(query.Write(&package));
  zek::Buffer stream;
  ASSERT_TRUE(CCmdPackager_packageToBuffer(package, stream));
  EXPECT_EQ(test::toHex(stream.getBuffer(), stream.getBufferSize()),
            test::hex("2F10 64000000 0002 0000" + std::string(32, '0') + "00 00000007"));
}

TEST(BillingCommands, SendTheirFieldsInThePeersOrder) {
  CCmdOrderRequest order;
  order.Text9 = L"a";
  order.Text10 = L"b";
  order.Text11 = L"c";
  order.Value4 = 4;
  test::expectWireForm(order, newHead()
                                  .i32(0)
                                  .i32(0)
                                  .i32(0)
                                  .i32(4)
                                  .raw("00 00 00 00 00 00 00 00")
                                  .text(u"b")
                                  .text(u"c")
                                  .text(u"a")
                                  .raw("00 00")
                                  .hex());

  CCmdXCardReply card;
  card.Value3 = 3;
  card.Account.Integer1 = 5;
  test::expectWireForm(
      card, test::hex(newHead().raw("00 00 00 00 00").i32(0).i32(0).i32(3).hex() +
                      test::written(card.Account) + " " + test::written(card.GlobalData)));

  CCmdCurrencyAdd add;
  add.Value1 = 1;
  add.Value2 = 2;
  test::expectWireForm(add, newHead().i32(2).i32(1).hex());
}

TEST(BillingCommands, DeliverAPaidBillWhole) {
  CCmdBillSuccess bill;
  bill.Text3 = L"three";
  bill.Value1 = 1;
  bill.Text4 = L"four";
  bill.GlobalData.Text1 = L"global";
  bill.Account.Integer2 = 2;
  bill.Trade.Name = L"trade";
  bill.Trade.Items.resize(2);
  bill.Trade.Items[0].Name = L"bat";
  bill.Trade.Items[1].Count = 9;
  const std::string sent = test::written(bill);
  EXPECT_EQ(
      sent,
      test::hex(
          newHead().raw("00 00").text(u"three").i32(1).text(u"four").raw("00 00 00 00").hex() +
          test::written(bill.GlobalData) + " " + test::written(bill.Account) + " " +
          test::written(bill.Trade)));

  const auto received =
      test::delivered<CCmdBillSuccess, CCmdBillSuccess::CCmdBillSuccess_Process>(sent);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->Text4, L"four");
  EXPECT_EQ(received->GlobalData.Text1, L"global");
  EXPECT_EQ(received->Account.Integer2, 2);
  ASSERT_EQ(received->Trade.Items.size(), 2u);
  EXPECT_EQ(received->Trade.Items[0].Name, L"bat");
  EXPECT_EQ(received->Trade.Items[1].Count, 9);
}

TEST(QueryTool, SendsATableRowByRowBehindItsNumbers) {
  QT_Payment_Consumption_Reply reply;
  reply.Value1 = 1;
  reply.Value2 = 2;
  reply.Value3 = 3;
  reply.Text1 = L"h";
  reply.Column1 = {L"a", L"b"};
  reply.Column2 = {L"c", L"d"};
  reply.Column3 = {L"", L""};
  reply.Column4 = {L"", L""};
  reply.Column5 = {L"e", L"f", L"longer columns are left out"};
  const HandMade rows = HandMade()
                            .text(u"h")
                            .i32(2)
                            .i32(3)
                            .i32(2)
                            .i32(1)
                            .text(u"a")
                            .text(u"c")
                            .text(u"")
                            .text(u"")
                            .text(u"e")
                            .text(u"b")
                            .text(u"d")
                            .text(u"")
                            .text(u"")
                            .text(u"f");
  EXPECT_EQ(test::written(reply), rows.hex());

  QT_Payment_Consumption_Reply read;
  read.Column1 = {L"old", L"old", L"old"};
  ASSERT_TRUE(test::readsWhole(read, rows.hex()));
  EXPECT_THAT(read.Column1, ElementsAre(L"a", L"b"));
  EXPECT_THAT(read.Column5, ElementsAre(L"e", L"f"));
  EXPECT_EQ(read.Value3, 3);

  const std::string head = HandMade().text(u"h").hex();
  EXPECT_FALSE(test::readsWhole(read, head + HandMade().i32(-1).i32(3).i32(2).i32(1).hex()));
  const std::string cut = rows.hex();
  EXPECT_FALSE(test::readsWhole(read, cut.substr(0, cut.size() - 3)));
  reply.Column4.pop_back();
  CCmdPackager package;
  EXPECT_FALSE(reply.Write(&package));

  // The weekly figures start with five rows' worth of numbers, but no rows.
  QT_Hrthmr3_WeekMatchStats_Reply week;
  EXPECT_EQ(test::written(week), HandMade().text(u"").i32(0).hex());
  week.Column1.resize(5);
  EXPECT_EQ(test::written(week),
            HandMade()
                .text(u"")
                .i32(5)
                .times(5, [](HandMade& row,
                             int) { row.text(u"").i32(-1).i32(-1).i32(-1).i32(-1).i32(-1); })
                .hex());
}

TEST(QueryTool, RefusesListsThatAreNotThere) {
  QT_QueryCondition_Reply condition;
  condition.List1 = {L"a", L"b"};
  condition.List3 = {L"c"};
  const HandMade bytes = HandMade()
                             .text(u"")
                             .i32(2)
                             .i32(0)
                             .i32(1)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .i32(0)
                             .text(u"a")
                             .text(u"b")
                             .text(u"c");
  test::expectWireForm(condition, bytes.hex());
  const std::string cut = bytes.hex();
  EXPECT_FALSE(test::readsWhole(condition, cut.substr(0, cut.size() - 3)));

  QT_InsertMac_Request macs;
  EXPECT_TRUE(test::readsWhole(macs, "00000002 0161 00 02 6200 6300"));
  EXPECT_THAT(macs.List1, ElementsAre(L"a", L"bc"));
  EXPECT_FALSE(test::readsWhole(macs, "FFFFFFFF"));
  EXPECT_FALSE(test::readsWhole(macs, "7FFFFFFF"));
}

TEST(InPurchasePack, KeepsTheListOnACountOfZero) {
  InPurchasePack_GetFCodeList_Reply list;
  list.Items.resize(1);
  ASSERT_TRUE(test::readsWhole(list, "00 00000000"));
  EXPECT_EQ(list.Items.size(), 1u);
  EXPECT_FALSE(test::readsWhole(list, ""));
  // A cut last item ends the list.
  ASSERT_TRUE(test::readsWhole(list, "00 00000002 00 00 00 00000001 00 00"));
  EXPECT_EQ(list.Items.size(), 1u);
  EXPECT_EQ(list.Items[0].Value1, 1);

  InPurchasePack_SendBuySuccessMessage_Request success;
  success.Text1 = L"1";
  success.Text4 = L"4";
  test::expectWireForm(success,
                       HandMade().text(u"4").text(u"").text(u"").text(u"1").raw("00 00").hex());
}

TEST(Profiling, PutsTheListBeforeTheHead) {
  CCmdSystemInfoReply reply;
  reply.SystemInfos.resize(1);
  reply.SystemInfos[0].Text1 = L"a";
  reply.Value2 = 2;
  test::expectWireForm(reply, HandMade()
                                  .raw("00000001 0161 00 00 00 00")
                                  .raw(test::kNewHead)
                                  .raw("00 00000000 00 00000002")
                                  .hex());
}

TEST(Profiling, CarriesPacksOfUpTo64KiB) {
  const auto withBytes = [](std::int64_t count, std::size_t present) {
    return newHead().i32(1).i32(count).hex() + " " + test::toHex(test::Bytes(present, 1));
  };
  CCmdProfilingPackRequest pack;
  EXPECT_TRUE(test::readsWhole(pack, withBytes(65'536, 65'536)));
  EXPECT_EQ(pack.packager.GetDataSize(), 65'536);
  CCmdProfilingPackRequest tooLarge, negative, empty;
  EXPECT_FALSE(test::readsWhole(tooLarge, withBytes(65'537, 65'537)));
  EXPECT_FALSE(test::readsWhole(negative, withBytes(-1, 0)));
  EXPECT_TRUE(test::readsWhole(empty, withBytes(0, 0)));

  CmdProfilingPack_SubmitMaxValues values;
  for (const wchar_t* name : {L"b", L"a"}) {
    cProfilingMaxValue value;
    value.Name = name;
    value.Value3 = 1;
    values.MaxValues[name] = value;
  }
  test::expectWireForm<CDataPackager>(
      values,
      HandMade().i32(2).text(u"a").i32(0).i32(0).i32(1).text(u"b").i32(0).i32(0).i32(1).hex());
  EXPECT_TRUE(values.MaxValues[L"a"].IsValid());
  cProfilingMaxValue none;
  none.Value1 = -1;
  EXPECT_FALSE(none.IsValid());

  CCmdProfilerUsage usage;
  usage.Samples = {1.5f};
  ASSERT_TRUE(test::readsWhole(usage, newHead().i32(2).real(2.0).hex()));
  EXPECT_THAT(usage.Samples, ElementsAre(1.5f, 2.0f));
  EXPECT_THAT(usage.Numbers, IsEmpty());
}

TEST(ShopPayloads, CountTheStock) {
  const auto unitsIn = [](std::int32_t first, std::int32_t second) {
    FBigTableItem item;
    item.Value5 = first;
    item.Value6 = second;
    int taken = 0;
    for (; item.IsHaveSku() && taken < 100; ++taken) item.SubtractSku();
    return taken;
  };
  EXPECT_EQ(unitsIn(2, 3), 5);
  EXPECT_EQ(unitsIn(0, 0), 0);
  EXPECT_EQ(unitsIn(-1, 0), 100);
  EXPECT_EQ(unitsIn(0, -1), 100);
  EXPECT_EQ(unitsIn(INT_MAX, INT_MAX), 100);

  FBigTableItem item;
  item.Value5 = 0;
  item.Value6 = 3;
  item.SubtractSku();
  EXPECT_EQ(item.Value6, 2);

  CmdCancelCDRequest cancel;
  cancel.Value1 = 1;
  cancel.Value2 = 2;
  cancel.Value3 = 3;
  cancel.Value4 = 4;
  cancel.Value5 = 5;
  test::expectWireForm<CDataPackager>(
      cancel, test::hex(HandMade().i32(1).i32(2).i32(5).i32(3).i32(4).hex() + " " +
                        test::written<CDataPackager>(cancel.Account)));

  VuzedariradBuyItem bought;
  bought.Text1 = L"1";
  bought.Text3 = L"3";
  bought.Value1 = 9;
  test::expectWireForm<CDataPackager>(
      bought, HandMade().text(u"3").raw("00 00 00 00 00").i32(9).text(u"1").hex());
}

}  // namespace
