#include <thread>

#include "Fixtures.h"
#include "corvane/Clock.h"
#include "corvane/InputCommon.h"
#include "corvane/Window.h"

namespace Corvane {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Module : public testing::Test {
 protected:
  void SetUp() override {
    folder.write("Diary/One.map", R"(<Level><ADiaryActor tag="x" value="7"/></Level>)");
    folder.write("Diary/Diary.xui", R"(<GUI><WDiaryPanel name="panel"/></GUI>)");
  }

  static FStartGameModuleInfo diary(const FString& startString, const FString& level = L"One.map") {
    return {L"diarygame", L"Diary", startString, level};
  }

  EngineFolder folder;
  FEngine engine{folder.path(), folder.path()};
  LogLines log;
  FInputDeviceManager& input = *GRoot.GetInputDeviceManager();
};

TEST_F(Module, IsLoadedRunAndUnloadedInOrder) {
  const FClass* const head = FClass::_firstClass;
  ASSERT_TRUE(engine.StartGame(diary(L"a")));
  EXPECT_THAT(log.take(),
              ElementsAre("actor x reads 7", "actor loaded", "level One.map loaded", "start a"));
  EXPECT_EQ(FString(FClass::_firstClass->Name), L"WDiaryPanel");

  engine.InputTick = [&](float) { input.PostEvent(FControllerEvent()); };
  const auto before = appGetTimeTick();
  engine.Tick(0.25f);
  EXPECT_EQ(appGetTimeTick() - before, 250);
  EXPECT_THAT(log.take(), ElementsAre("event 4", "game a tick", "actor tick", "window tick"));

  engine.EndGame();
  EXPECT_THAT(log.take(), ElementsAre("level unloading", "game destroyed", "window destroyed",
                                      "actor destroyed"));
  EXPECT_EQ(FClass::_firstClass, head);
  EXPECT_EQ(head->Previous, nullptr);
  EXPECT_EQ(GRoot.GetGame(), nullptr);
}

TEST_F(Module, AFailedStartLeavesAllAsItWas) {
  const FWorld* const world = GRoot.GetWorld();
  EXPECT_FALSE(engine.StartGame({L"nogame", L"Diary", L"", L""}));
  EXPECT_FALSE(engine.StartGame({L"qxcore", L"Diary", L"", L""}));
  EXPECT_FALSE(engine.StartGame(diary(L"a", L"None.map")));
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("nogame"), HasSubstr("qxcore"),
                                      HasSubstr("None.map"), "game destroyed"));
  EXPECT_EQ(GRoot.GetWorld(), world);
}

TEST_F(Module, RestsWhileAGameThatItStartedRuns) {
  ASSERT_TRUE(engine.StartGame(diary(L"lobby", L"")));
  const WWindow* const panel = appGetGUISystem()->FindWindowByName(L"panel");
  appGetGameShare()->StartGame(0, diary(L"inner"), 0);
  engine.Tick();
  EXPECT_THAT(log.take(), Contains("start inner"));
  engine.Tick();
  EXPECT_THAT(log.take(), ElementsAre("game inner tick", "actor tick", "window tick"));

  engine.EndGame();
  log.take();
  engine.Tick();
  EXPECT_THAT(log.take(), ElementsAre("game lobby tick", "window tick"));
  EXPECT_EQ(appGetGUISystem()->FindWindowByName(L"panel"), panel);
}

TEST_F(Module, EventsWaitForTheFrameUnlessTheyBorrowAPayload) {
  ASSERT_TRUE(engine.StartGame(diary(L"a", L"")));
  log.take();
  std::thread([&] {
    FControllerEvent press;
    press.Action = KA_Press;
    press.Key = 1;
    press.Player = 1;
    input.PostEvent(press);
  }).join();
  int payload = 0;
  FGameEvent named;
  named.Payload = &payload;
  input.PostEvent(named);
  EXPECT_THAT(log.take(), ElementsAre("event 16"));

  engine.Tick();
  engine.Tick();
  EXPECT_THAT(log.take(), Contains("event 4").Times(1));
  EXPECT_FALSE(FInputCommon::GetAClicked(0));
  EXPECT_FALSE(FInputCommon::GetAClicked(4));
  EXPECT_TRUE(FInputCommon::GetAClicked(1));
  EXPECT_FALSE(FInputCommon::GetAClicked(1));
}

TEST(ClassList, ARecordLeavesFromTheMiddle) {
  FClass* const head = FClass::_firstClass;
  auto older = std::make_unique<FClass>(L"Older", 0, nullptr, nullptr);
  const FClass newer(L"Newer", 0, nullptr, nullptr);
  older.reset();
  EXPECT_EQ(newer.Next, head);
  EXPECT_EQ(head->Previous, &newer);
  EXPECT_EQ(FClass::Find(L"Older"), nullptr);
}

using Accounts = EngineTest;

TEST_F(Accounts, TheRankListFollowsTheScores) {
  FGameShare& share = *appGetGameShare();
  share.Scores.SaveScore(4, L"HomeRun", L"2a300");
  share.Scores.SaveScore(1, L"HomeRun", L"1a130");
  share.Scores.SaveScore(2, L"HomeRun", L"9a999");
  share.Scores.SaveScore(3, L"ScoreHit", L"5");
  share.Scores.Clear(2, L"HomeRun");
  Lines rows;
  for (const auto& row : share.Pawns.GetRankListRecord(L"HomeRun")) {
    rows.push_back(
        narrow(FString::Printf(L"%d %s %s", row.CharacterIndex, row.Name, row.ScoreText)));
  }
  EXPECT_THAT(rows, ElementsAre("1 Bo 1a130", "4 Esme 2a300"));
}

TEST_F(Accounts, AwardsBecomeTheCallersRecords) {
  struct Record {
    int AchievementNumber, BehaviourNumber, Integer2, Integer3, Integer4;
  };
  TArray<Record> achievements, behaviours;
  const GameAccount& account = *appGetGameShare()->GetGameAccount();
  EXPECT_FALSE(account.GetAwardConfigByGameId(6, achievements, behaviours));
  ASSERT_TRUE(account.GetAwardConfigByGameId(28, achievements, behaviours));
  EXPECT_THAT(achievements[1], testing::FieldsAre(128006, 0, 0, 10, 40));
  EXPECT_THAT(behaviours[0], testing::FieldsAre(0, 828000, 30, 5, 2));
}

}  // namespace
}  // namespace Corvane
