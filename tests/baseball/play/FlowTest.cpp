#include "corvane/Camera.h"
#include "corvane/Level.h"
#include "corvane/Scene.h"
#include "play/Game.h"

namespace test {
namespace {

constexpr int kConfirm = 0x1, kPrevious = 0x10, kNext = 0x20, kRecentre = 0x80;

/// The guide's pages that are open, as digits.
std::string openPages() {
  std::string pages;
  for (const char digit : {'1', '2', '3'}) {
    if (isVisible(FString::Printf(L"WGStep%c", digit))) pages += digit;
  }
  return pages;
}

bool isReady() {
  return isStreaming(L"GameplayIntro");
}
bool isIngame() {
  return isStreaming(L"GameplayBgm");
}

template <class... Values>
void raise(const FString& name, const Values&... values) {
  FGameEvent event;
  event.Name = name;
  FMemoryWriter payload(event.PayloadBytes);
  ((payload << values), ...);
  GRoot.GetGame()->OnEvent(event);
}

TEST(Flow, GoesThroughTheHelpPagesAndTheReadyPageToTheFirstPitch) {
  Game game;
  game.player.answersPrompts = false;
  EXPECT_EQ(openPages(), "1");
  EXPECT_TRUE(isStreaming(L"MenuBgm"));
  game.run(25);
  EXPECT_TRUE(static_cast<ASceneManager&>(actor(L"OrbitScene")).IsPlaying());

  game.press(kNext);
  const std::pair<int, const char*> steps[] = {{kConfirm, "2"},  {kPrevious, "2"}, {kNext, "3"},
                                               {kPrevious, "2"}, {kConfirm, "3"},  {kConfirm, "1"}};
  for (const auto& [key, page] : steps) {
    game.press(key);
    game.run(0.5f);
    EXPECT_EQ(openPages(), page);
  }

  game.press(kConfirm);
  game.runUntil(isReady, 0.5f);
  EXPECT_FALSE(showsGuide());
  EXPECT_FALSE(static_cast<ASceneManager&>(actor(L"OrbitScene")).IsPlaying());
  EXPECT_EQ(share().Analytics.Entries().back().Event, L"StartButtonClick");
  EXPECT_EQ(GRoot.GetViewport()->GetCamera()->FOV, 80);

  EXPECT_TRUE(isVisible(L"AdjustWord"));
  game.press(kRecentre);
  EXPECT_FALSE(isVisible(L"AdjustWord"));
  EXPECT_TRUE(isAnimating(L"ButtonA"));

  game.press(kConfirm);
  game.run(0.7f);
  EXPECT_TRUE(isReady());
  GRoot.GetWorld()->Paused = 1;
  game.run(3);
  EXPECT_TRUE(isReady());
  GRoot.GetWorld()->Paused = 0;
  game.runUntil(isIngame, 0.3f);

  game.runUntil([] { return !isAnimating(L"Start"); }, 1.5f);
  EXPECT_TRUE(isVisible(L"WaveTipImg"));
  auto& pitcher = static_cast<APawn&>(actor(L"player2"));
  const auto throws = [&] {
    return pitcher.GetMeshInstance()->GetAnimSeqName().View().ends_with(L"tou_shang");
  };
  EXPECT_NEAR(game.runUntil(throws), 2.03, 0.04);
}

TEST(Flow, TheStartStringChoosesTheGuidePanelAndTheMode) {
  const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*> cases[] = {
      {L"0", L"WGuideBaseballPowerPanel", L"PowerAccBallPanel"},
      {L"1", L"WGuideBaseballAccuratePanel", L"PowerAccBallPanel"},
      {L"2", L"WGuideBaseballSeriesPanel", L"HitFrame"},
      {L"5", L"WGuideBaseballSeriesPanel", L"TaskFrame"},
      {L"4", L"WGuideBaseballSeriesPanel", L"PowerAccBallPanel"},
      {L"play", L"WGuideBaseballSeriesPanel", L"PowerAccBallPanel"}};
  for (const auto& [start, guide, display] : cases) {
    Game game({.prepare = [start = start](auto& info) { info.StartString = start; }});
    EXPECT_TRUE(isVisible(guide)) << start;
    game.runToPitch(1);
    EXPECT_TRUE(isVisible(display)) << start;
  }
}

TEST(Flow, TheLobbysPageChoosesTwoPlayers) {
  Game game;
  game.player.answersPrompts = false;
  game.press(kNext);
  game.press(kConfirm);
  game.run(0.5f);
  raise(L"BackFromCommonUIEvent", FString(L"Elsewhere"));
  raise(L"CommonUIEvent");
  EXPECT_EQ(openPages(), "2");
  raise(L"backfromcommonuievent", FString(L"BackFromSelectOneTwo"));
  EXPECT_EQ(openPages(), "1");

  raise(L"CommonUIEvent", FString(L"SelectOneTwo"), 2);
  EXPECT_TRUE(isReady());
  EXPECT_EQ(share().Account.TwoPlayers, 1);
  game.runUntil([&] { return game.player.onlooker.finishedRounds() == 1; });
  game.runUntil(isReady, 2);
}

TEST(Flow, AMatchNeverStartsButRestarts) {
  Game game({.mode = BaseballMode::Match});
  game.runUntil([] { return GRoot.GetViewport()->MainView == 0; }, 2);
  game.runUntil([] { return GRoot.GetViewport()->MainView == 1; }, 2);
  game.run(60);
  EXPECT_FALSE(game.player.onlooker.pitch());
  EXPECT_FALSE(isStreaming({}));
  GRoot.GetGame()->OnRestartGame();
  EXPECT_TRUE(showsGuide());
}

TEST(Flow, ARestartAtAnyMomentLeavesAPlayableGame) {
  const auto inHand = [] {
    return (actor(L"Ball0").Location - actor(L"player2").Location).Size() < 200;
  };
  const auto inSwing = [] { return !actor(L"Ghost0").Hidden; };
  for (const auto& moment : std::vector<std::function<bool()>>{inHand, inSwing}) {
    Game game({.players = 2});
    game.runUntil([&] { return game.player.onlooker.finishedRounds() == 1; });
    game.runUntil(moment);
    GRoot.GetGame()->OnRestartGame();
    game.run(0.1f);
    EXPECT_TRUE(actor(L"Ghost0").Hidden);

    game.neverSwing();
    game.press(kConfirm);
    game.runToPitch(2);
    EXPECT_THAT(actor(L"Bat_T_Orvik_Fb_props").Location, IsNear(actor(L"player1").Location, 100));
  }
}

TEST(Flow, TheLoopingChannelPlaysRoundAfterRound) {
  for (const BaseballMode mode : {BaseballMode::Power, BaseballMode::Hit}) {
    Game game({.mode = mode, .channel = L"VAZoreve"});
    game.runUntil([&] { return game.player.onlooker.finishedRounds() == 4; });
    EXPECT_FALSE(Ballpark::showsResults());
    EXPECT_EQ(game.pitches.size(), mode == BaseballMode::Hit ? 120u : 40u);
    EXPECT_GT(game.count(mode == BaseballMode::Hit ? Verdict::Fair : Verdict::HomeRun, 3), 5);
  }
}

TEST(Flow, OnlyTheBattersRemoteIsHeard) {
  Game game;
  FControllerEvent key;
  key.Action = KA_Press;
  key.Key = 0x200;
  for (const int player : {0, 1, 2, 3, -1}) {
    key.Player = player;
    EXPECT_EQ(GRoot.GetGame()->OnEvent(key), player == 0);
  }
}

TEST(Flow, TheMatchDialogsButtonsLeaveTheGame) {
  Game game;
  WWindow& dialog = *findWindow(L"WBS4MatchDialog");
  const auto click = [&](const FString& button) {
    dialog.OnEvent(FGUIEvent(findWindow(button), GA_ButtonPress));
  };
  click(L"WBackLobbyButton");
  EXPECT_EQ(GRoot.GetGame()->RequestedLobby, std::nullopt);

  for (const auto& [button, lobby] :
       {std::pair(L"WBackLobbyButton", 0), {L"WBackTrainingButton", 6}, {L"WGameEndButton", 0}}) {
    dialog.Show(1);
    click(button);
    EXPECT_EQ(GRoot.GetGame()->RequestedLobby, lobby);
    EXPECT_FALSE(dialog.IsShown());
  }
  dialog.Show(1);
  click(L"WGoldExChangeButton");
  EXPECT_TRUE(share().CommonUI.GetGoldExchangeUI()->Shown);
}

}  // namespace
}  // namespace test
