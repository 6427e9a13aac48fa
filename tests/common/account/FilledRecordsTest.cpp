#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "common/Payload.h"
#include "support/Peer.h"
#include "zek/common/account/AccountCommands.h"
#include "zek/common/account/AccountTravelData.h"
#include "zek/common/account/AnalyticsCommands.h"
#include "zek/common/account/BindingCommands.h"
#include "zek/common/account/GameActivity.h"
#include "zek/common/account/LoginCommands.h"
#include "zek/common/account/PasswordCommands.h"
#include "zek/common/account/UserDataSubCommands.h"
#include "zek/common/gameserver/GameLifecycle.h"
#include "zek/common/gameserver/PlayerCommands.h"
#include "zek/common/gameserver/RemoteInput.h"
#include "zek/common/gameserver/SeasonResults.h"
#include "zek/common/gameserver/SportLobby.h"
#include "zek/common/gameserver/ZoneRelay.h"

// Every member gets a value of its own, in the order of declaration, so that a peer that knows
// only the declarations and the wire orders can find each one (tests/peers/account_records.py).

namespace {

class Filler {
 public:
  template <class... Members>
  void operator()(Members&... members) {
    (One(members), ...);
  }

  /// A container that holds one record, filed under the key that the record gives.
  template <class Map>
  void OneKeyed(Map& map, auto key) {
    typename Map::mapped_type value;
    One(value);
    map.clear();
    map.emplace(std::invoke(key, value), value);
  }

  template <class List>
  void OneOf(List& list) {
    list.resize(1);
    One(list[0]);
  }

 private:
  int Next() { return ++k_; }

  void One(std::int32_t& value) { value = 1000 + Next(); }
  void One(std::uint32_t& value) { value = 1000 + Next(); }
  void One(std::int16_t& value) { value = static_cast<std::int16_t>(-Next()); }
  void One(std::uint16_t& value) { value = static_cast<std::uint16_t>(50000 + Next()); }
  void One(std::uint8_t& value) { value = static_cast<std::uint8_t>(Next()); }
  void One(char& value) { value = static_cast<char>(Next() % 100); }
  void One(bool& value) { value = Next() % 2 == 1; }
  void One(float& value) { value = static_cast<float>(Next()) + 0.5f; }
  void One(zek::WideString& value) { value = (L"f" + std::to_wstring(Next())).c_str(); }
  void One(zek::Uuid& value) {
    const auto byte = static_cast<std::uint8_t>(Next());
    value.time_low = byte * 0x01010101u;
    value.time_mid = value.time_hi_and_version = static_cast<std::uint16_t>(byte * 0x0101);
    value.clock_seq_hi_and_reserved = value.clock_seq_low = byte;
    std::ranges::fill(value.node.bytes, byte);
  }
  void One(zek::NetAddress& address) { (*this)(address.ip, address.port); }

  template <class T, std::size_t N>
  void One(T (&array)[N]) {
    for (T& element : array) One(element);
  }

  /// A record fills itself, with a `fill` below.
  template <class Record>
  void One(Record& record) {
    fill(*this, record);
  }

  int k_ = 0;
};

void fill(Filler& f, FGameObject& g) {
  f(g.Kind, g.GameId, g.BaseInteger, g.Text1, g.Text2, g.Text3, g.Text4, g.Text5, g.Text6,
    g.BestScore, g.Float2);
}

void fill(Filler& f, FGameTraining& t) {
  f(static_cast<FGameObject&>(t), t.Integer1, t.Integer2, t.Integer3, t.Integer4, t.Integer5,
    t.Flag1, t.Integer6, t.Integer7, t.Flag2, t.LastPlayTime, t.PlayCount, t.CoolDown,
    t.RemainingCoolDown);
}

void fill(Filler& f, FGameKinect& k) {
  f(static_cast<FGameObject&>(k), k.LastPlayTime, k.PlayCount, k.CoolDown, k.RemainingCoolDown);
}

void fill(Filler& f, FGameMission& m) {
  f(static_cast<FGameObject&>(m), m.Value1, m.Value2, m.Value3, m.Integer1);
}

void fill(Filler& f, FGameMatch& m) {
  f(static_cast<FGameObject&>(m), m.Float1, m.Flag, m.Integer1, m.Character);
}

void fill(Filler& f, FGameRush& r) {
  f(static_cast<FGameObject&>(r), r.Float1, r.Integer1, r.Integer2, r.Integer3, r.RushText1,
    r.RushText2, r.Integer4, r.Integer5, r.RushText3, r.Integer6, r.Integer7, r.Integer8, r.Flag1,
    r.Flag2, r.Flag3);
}

void fill(Filler& f, FGameMusic& m) {
  f(static_cast<FGameObject&>(m), m.Integer1, m.Integer2, m.ArrayA, m.ArrayB, m.ArrayC, m.Float1,
    m.MusicFloat2);
}

void fill(Filler& f, FGameBrain& b) {
  f(static_cast<FGameObject&>(b), b.Flag, b.Text);
}

void fill(Filler& f, FGameItem& i) {
  f(i.Integer1, i.Count, i.Text1, i.Name, i.Text3, i.Text4, i.Text5, i.Text6, i.ExpiryTime, i.Text8,
    i.Text9, i.Text10, i.Text11, i.Text12);
}

void fill(Filler& f, FGameTrade& t) {
  f(t.Name, t.Text2, t.MainType, t.Integer1, t.Integer2);
  f.OneOf(t.Items);
}

void fill(Filler& f, FInPurchaseGameTrade& t) {
  f(static_cast<FGameTrade&>(t), t.PurchaseInteger1, t.PurchaseInteger2, t.PurchaseText);
}

void fill(Filler& f, FGameActivityChristmas& a) {
  f(a.Kind, a.Integer2, a.Text1, a.StartTime, a.EndTime, a.Text4, a.Flag1, a.Flag2, a.Enabled,
    a.Counter, a.MissedDays, a.ActiveToday, a.State);
}

void fill(Filler& f, AccountData& a) {
  f(a.Text1, a.Text2, a.Integer1, a.Integer2, a.NewbieFlags, a.Integer3, a.Integer4, a.Flag,
    a.Integer5);
  f.OneOf(a.GiftBoxes);
  f.OneOf(a.Items);
  f.OneKeyed(a.TrainingRecords, &FGameTraining::GameId);
  f.OneKeyed(a.KinectRecords, &FGameKinect::GameId);
  f(a.Integer6, a.Integer7);
  // Under a key that does not travel.
  f.OneKeyed(a.SlotTimes, [](const zek::WideString&) { return 9; });
  f(a.KinectRecord, a.Integer8, a.Integer9, a.CounterArray);
}

void fill(Filler& f, AccountGlobalData& g) {
  f(g.Text1, g.Text2, g.Text3, g.Text4, g.Text5, g.Text6, g.Text7, g.Text8, g.Text9,
    g.VIPExpiryTime, g.DiamondVIPExpiryTime);
  f.OneOf(g.LastServers);
  f(g.Flag, g.Integer1, g.Integer2, g.Integer3, g.Integer4, g.VIPLevel, g.VIPDaysLeft, g.Integer5,
    g.VIPRefresh);
}

void fill(Filler& f, AccountHomeData& h) {
  f(h.Flag1, h.Integer1, h.Integer2, h.Integer3, h.Integer4, h.RushLife, h.RushLifeCap,
    h.RushUnlocks, h.JumpedOff, h.JumpOffs, h.Text);
}

void fill(Filler& f, FAttractData& a) {
  f(a.AttractionId, a.Unlocked, a.TaskLevel);
}

void fill(Filler& f, AccountTravelData& t) {
  f(t.ReadFlag, t.ValidFlag, t.Version, t.CurrentVehicle);
  f.OneKeyed(t.Attractions, &FAttractData::AttractionId);
}

void fill(Filler& f, AccountAchievementData& a) {
  f(a.Integer1, a.Flag1, a.AchievementNumber, a.Integer2, a.Flag2, a.Flag3, a.Text1, a.Integer3,
    a.Integer4, a.Integer5, a.Integer6, a.Integer7, a.Text2, a.Text3, a.Flag4, a.Flag5, a.Integer8,
    a.Integer9, a.Integer10, a.Flag6);
}

void fill(Filler& f, AccountBehaviourData& b) {
  f(b.Integer1, b.BehaviourNumber, b.Integer2, b.Integer3, b.Integer4, b.Integer5, b.Flag);
}

void fill(Filler& f, AccountVuzeDariRadData& v) {
  f(v.Text1, v.Text2, v.Text3, v.Text4, v.Text5, v.Text6, v.Integer1, v.Integer2);
}

void fill(Filler& f, AccountMatchData& m) {
  f(m.Text1, m.Text2, m.Integer1, m.Integer2, m.Integer3, m.Integer4, m.Integer5, m.Integer6,
    m.Text3, m.Text4, m.Text5);
}

void fill(Filler& f, AccountMatchData4& m) {
  f(m.Integer1, m.Integer2, m.Integer3, m.Integer4, m.Integer5, m.Integer6, m.Integer7, m.Integer8,
    m.Integer9, m.Text1, m.Integer10, m.Character, m.Integer11, m.Text2, m.Integer12, m.Integer13,
    m.Integer14, m.Integer15, m.Integer16, m.Integer17, m.Integer18, m.Integer19, m.Integer20,
    m.Integer21, m.Integer22, m.Flag, m.Integer23, m.Integer24, m.Integer25);
}

void fill(Filler& f, AccountCombatData& c) {
  f(c.Integer1, c.Integer2, c.Integer3, c.Integer4, c.Integer5, c.Integer6, c.Integer7, c.Integer8,
    c.Integer9, c.Text1, c.Text2, c.Integer10, c.Integer11, c.Integer12, c.Integer13, c.Integer14);
}

void fill(Filler& f, AccountBS4Data& b) {
  f(b.Text1, b.Text2, b.Integer1, b.Integer2, b.Integer3, b.Integer4, b.Integer5, b.Integer6,
    b.Integer7, b.Integer8, b.Integer9);
}

void fill(Filler& f, AccountMatchData3& m) {
  f(m.Integer1, m.Integer2, m.Integer3, m.Integer4, m.Integer5, m.Integer6, m.Integer7, m.Integer8,
    m.Integer9, m.Text1, m.MatchGame, m.Integer10, m.Flag1, m.Flag2, m.Integer11, m.Integer12,
    m.Integer13, m.Integer14, m.Text2, m.Text3, m.Integer15, m.Integer16, m.SixValueArray, m.Flag3,
    m.Integer17, m.Integer18, m.Integer19, m.Integer20, m.Integer21, m.Integer22, m.Integer23,
    m.Flag4, m.Integer24, m.Integer25, m.Integer26, m.Integer27, m.Integer28, m.Integer29, m.Text4,
    m.Text5, m.Text6, m.Text7);
  std::int32_t key = 0, score = 0;
  f(key, score);
  m.ScoreMap = {{key, score}};
}

void fill(Filler& f, CSportGameServerInfo& s) {
  f(s.Flag1, s.Integer1, s.Integer2, s.Integer3, s.ServerAddress, s.Text1, s.SixBytes);
}

void fill(Filler& f, MatchPlayerInfo& m) {
  f(m.LocalValue, m.Float1, m.Float2, m.Float3, m.Text1, m.Text2);
  std::int32_t key = 0, value = 0;
  f(key, value);
  m.Pairs = {{key, value}};
}

void fill(Filler& f, EquipPartData& p) {
  f(p.Float1, p.Float2, p.Float3, p.Float4, p.Float5, p.Byte1, p.Byte2, p.Byte3);
}

void fill(Filler& f, EquipAttributeData& e) {
  f(e.Integer1, e.Integer2, e.Integer3, e.Byte1, e.Byte2, e.Byte3, e.Integer4, e.Part1, e.Part2,
    e.Integer5, e.Part3, e.Integer6, e.Part4, e.Part5, e.Integer7, e.Integer8, e.Part6);
}

void fill(Filler& f, CmdSessionStartedNotify& n) {
  f(n.ServerAddress, n.Uuid1);
}

void fill(Filler& f, CmdGetUserDataReply& r) {
  f(r.Text, r.Account, r.Global);
}

void fill(Filler& f, CCmdLogin& c) {
  f(c.Text1, c.Text2, c.Text3, c.Text4, c.Text5);
}

void fill(Filler& f, CCmdLoginSuccess& c) {
  f(c.Identifier, c.Global, c.VuzeDariRad, c.Account, c.Integer1, c.Flag1, c.Integer2);
}

void fill(Filler& f, CCmdLogout& c) {
  f(c.Integer1, c.Text1, c.Text2, c.Text3, c.Account, c.Global, c.VuzeDariRad);
}

void fill(Filler& f, CCmdMaintainReply& c) {
  f(c.Integer1, c.Text1, c.Text2, c.Global, c.Account, c.MatchData3, c.MatchData4);
}

void fill(Filler& f, CCmdFetchAccountReply& c) {
  f(c.Integer1, c.Account, c.Text1, c.Text2);
}

void fill(Filler& f, CCmdBindThirdAccountRequest& c) {
  f(c.Integer1, c.Text1, c.Text2, c.Text3, c.Text4, c.Text5);
}

void fill(Filler& f, CCmdBindThirdAccountReply& c) {
  f(c.Text1, c.Text2, c.Text3, c.Text4, c.Text5, c.Integer1, c.Integer2, c.Flag1, c.Global);
}

void fill(Filler& f, CCmdSwitchAccount& c) {
  f(c.Text1, c.Text2, c.Text3, c.Text4, c.Text5, c.Text6, c.Text7, c.Text8, c.Integer1, c.Integer2,
    c.Flag1);
}

void fill(Filler& f, CCmdSwitchAccountSuccess& c) {
  f(c.Identifier, c.Global, c.VuzeDariRad, c.Integer1, c.Integer2, c.Text1, c.Flag1);
}

void fill(Filler& f, CCmdSwitchAccountFail& c) {
  f(c.Text1, c.Integer1, c.Integer2);
}

void fill(Filler& f, CCmdUpdatePasswordFail& c) {
  f(c.Integer1, c.Text1);
}

void fill(Filler& f, CCmdAddLog& c) {
  f(c.Text1, c.Text2, c.Text3, c.Text4, c.Text5, c.Integer1, c.Integer2, c.Integer3, c.Integer4,
    c.Text6, c.Text7, c.Text8, c.Text9, c.Text10, c.Float1, c.Integer5, c.Integer6, c.Integer7,
    c.Integer8, c.Integer9);
}

void fill(Filler& f, CCmdGZ_createGameOk& c) {
  f(c.GameId, c.Text1);
}

void fill(Filler& f, CCmdGZ_createGameFail& c) {
  f(c.GameId, c.Text1);
}

void fill(Filler& f, CCmdGZ_StartGameReply& c) {
  f(c.Account, c.Text1);
}

void fill(Filler& f, CCmdGZ_ConnectGameSvr& c) {
  f(c.ServerAddress, c.Uuid1, c.Text1, c.Flag1, c.Combat);
}

void fill(Filler& f, CCmdGS_GamePlayer& c) {
  f(c.Text1, c.Integer1, c.Integer2, c.Integer3, c.Integer4, c.Flag1, c.Flag2, c.Text2, c.Flag3,
    c.Float1, c.Integer5, c.Equipment);
}

void fill(Filler& f, CCmdControlMode& c) {
  f(c.Integer1, c.Byte1);
}

void fill(Filler& f, CCmdSport_AskServerInfoReply& c) {
  f(c.Byte1, c.ServerInfo);
}

/// What a filled object writes, in each form that it has.
using Writer = std::vector<std::string> (*)();

template <class T>
std::vector<std::string> writeFilled() {
  T object;
  Filler filler;
  filler(object);
  std::vector<std::string> forms;
  if constexpr (requires { object.Write(static_cast<CCmdPackager*>(nullptr)); }) {
    forms.push_back(test::written<CCmdPackager>(object));
  }
  if constexpr (requires { object.Write(static_cast<CDataPackager*>(nullptr)); }) {
    forms.push_back(test::written<CDataPackager>(object));
  }
  return forms;
}

#define FILLED(X) {#X, writeFilled<X>},
const std::map<std::string, Writer> kFilled = {
    // clang-format off
    FILLED(FGameObject) FILLED(FGameTraining) FILLED(FGameKinect) FILLED(FGameMission)
    FILLED(FGameMatch) FILLED(FGameRush) FILLED(FGameMusic) FILLED(FGameBrain) FILLED(FGameItem)
    FILLED(FGameTrade) FILLED(FInPurchaseGameTrade) FILLED(FGameActivityChristmas)
    FILLED(AccountData) FILLED(AccountGlobalData) FILLED(AccountHomeData) FILLED(FAttractData)
    FILLED(AccountTravelData) FILLED(AccountAchievementData) FILLED(AccountBehaviourData)
    FILLED(AccountVuzeDariRadData) FILLED(AccountMatchData) FILLED(AccountMatchData4)
    FILLED(AccountCombatData) FILLED(AccountBS4Data) FILLED(AccountMatchData3)
    FILLED(CSportGameServerInfo) FILLED(MatchPlayerInfo) FILLED(EquipPartData)
    FILLED(EquipAttributeData) FILLED(CmdSessionStartedNotify) FILLED(CmdGetUserDataReply)
    FILLED(CCmdLogin) FILLED(CCmdLoginSuccess) FILLED(CCmdLogout) FILLED(CCmdMaintainReply)
    FILLED(CCmdFetchAccountReply) FILLED(CCmdBindThirdAccountRequest)
    FILLED(CCmdBindThirdAccountReply) FILLED(CCmdSwitchAccount) FILLED(CCmdSwitchAccountSuccess)
    FILLED(CCmdSwitchAccountFail) FILLED(CCmdUpdatePasswordFail) FILLED(CCmdAddLog)
    FILLED(CCmdGZ_createGameOk) FILLED(CCmdGZ_createGameFail) FILLED(CCmdGZ_StartGameReply)
    FILLED(CCmdGZ_ConnectGameSvr) FILLED(CCmdGS_GamePlayer) FILLED(CCmdControlMode)
    FILLED(CCmdSport_AskServerInfoReply)
    // clang-format on
};

TEST(FilledRecords, PutEveryMemberWhereAnOutsidePeerLooksForIt) {
  auto peer = test::Peer::python("account_records.py");
  ASSERT_EQ(peer.wait(), 0);
  std::map<std::string, std::string> expected;
  std::istringstream lines(peer.output());
  for (std::string name, hex; lines >> name >> hex;) expected[name] = test::hex(hex);

  for (const auto& [name, writeFilled] : kFilled) {
    ASSERT_TRUE(expected.contains(name)) << name;
    for (const std::string& form : writeFilled()) EXPECT_EQ(form, expected[name]) << name;
  }
}

}  // namespace
