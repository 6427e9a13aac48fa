#include "Replies.h"
#include "ball/BaseBall.h"
#include "bat/BaseballBat.h"
#include "code/LinkedGame.h"
#include "corvane/InputCommon.h"
#include "corvane/SoundSystem.h"
#include "hud/BS4MatchDialog.h"
#include "pawn/BaseballPawn.h"
#include "scoring/GameLogicFunPower.h"
#include "scoring/GameLogicMatch.h"
#include "scoring/ModeOperations.h"
#include "zek/common/ranking/MatchPack.h"

namespace test {
namespace {

using standin::isVisible;
using GameObject = LinkedGame;

int sendKey(FGameBaseBall& game, int key, int action, int player = 0) {
  FControllerEvent event;
  event.Key = key;
  event.Action = action;
  event.Player = player;
  return game.OnEvent(event);
}

TEST_F(GameObject, TakesBothPawnsAwaySoThatAnotherGameCanFollowOnTheLevel) {
  FLevel& level = *GRoot.GetWorld()->GetActiveLevel();
  ASSERT_TRUE(
      level.Load(GRoot.GetFileManager()->GetDataRootDir() + L"Baseball\\Gyro_Baseball.map"));
  const FObjectCache& levelObjects = *level.GetObjectCache();
  // Each game follows the one before on the same level: one as the host plays it, one that sees
  // its level loaded twice, one whose level is unloaded before the game ends, and one more.
  const struct {
    const char* name;
    int loads;
    bool unloaded;
  } cases[] = {{"first", 1, false},
               {"loaded twice", 2, false},
               {"unloaded", 1, true},
               {"after them", 1, false}};
  for (const auto& [name, loads, unloaded] : cases) {
    SCOPED_TRACE(name);
    auto next = std::make_unique<FGameBaseBall>(L"0");
    GRoot.SetGame(next.get());
    for (int load = 0; load < loads; ++load) next->OnLevelLoaded(&level);
    std::wstring startString = L"0";
    next->OnStart(startString.data());
    EXPECT_EQ(levelObjects.Find(L"player1"), next->Batter);
    EXPECT_EQ(GRoot.GetObjectCache()->Find(L"player2"), next->Pitcher);
    EXPECT_THAT(standin::findActors(L"ABaseballPawn"), SizeIs(2));
    // As during a pitch, the batter holds the bat and the pitcher a ball, both of the level.
    ABaseBall& ball = *next->GetBall(0);
    ABaseballBat& bat = *next->Actors.Bat;
    EXPECT_EQ(bat.Holder, next->Batter);
    next->Pitcher->TakeBallInRightHand(&ball, nullptr);
    if (unloaded) {
      next->OnLevelDeactivating(&level);
      next->OnLevelUnloading(&level);
    }

    next.reset();
    GRoot.SetGame(nullptr);
    EXPECT_EQ(levelObjects.Find(L"player1"), nullptr);
    EXPECT_EQ(GRoot.GetObjectCache()->Find(L"player2"), nullptr);
    EXPECT_THAT(standin::findActors(L"ABaseballPawn"), IsEmpty());
    EXPECT_EQ(ball.Holder, nullptr);
    EXPECT_EQ(bat.Holder, nullptr);
  }
}

TEST_F(GameObject, AStartModeOfNoGameKeepsTheModeAndGravityOfTheGameBefore) {
  // The first game has none before it, and plays for power.
  FLevel& level = *GRoot.GetWorld()->GetActiveLevel();
  ASSERT_TRUE(
      level.Load(GRoot.GetFileManager()->GetDataRootDir() + L"Baseball\\Gyro_Baseball.map"));
  GRoot.SetGame(&game);
  game.OnLevelLoaded(&level);
  std::wstring startString = L"4";
  game.OnStart(startString.data());
  EXPECT_EQ(game.PlayMode, PM_FunPower);
  EXPECT_EQ(game.Gravity, FVector3(0, 0, -6));
  EXPECT_NE(game.GetLogic<FGameLogicFunPower>(), nullptr);

  game.StartMode = 3;
  game.OnStartGame(&game.StartInfo);
  game.StartMode = 4;
  game.OnStartGame(&game.StartInfo);
  EXPECT_EQ(game.PlayMode, PM_Match);
  EXPECT_EQ(game.Gravity, FVector3(0, 0, -11.8f));
  EXPECT_NE(game.GetLogic<FGameLogicMatch>(), nullptr);
}

TEST_F(GameObject, NotesTheServersReplies) {
  start();
  CCmdMatchPackReply pack;
  for (const auto& [type, first, second] :
       {std::tuple(94, false, false), {93, true, false}, {95, true, true}}) {
    pack.packType = type;
    deliver(pack);
    EXPECT_EQ(game.Server.Pack93Received, first);
    EXPECT_EQ(game.Server.Pack95Received, second);
  }

  CCmdGZ_StartGameReply refusal;
  refusal.Text1 = L"closed";
  deliver(refusal, 30);
  EXPECT_FALSE(game.Server.StartReplyReceived);
  deliver(refusal);
  EXPECT_TRUE(game.Server.StartReplyReceived);
  EXPECT_EQ(game.Server.StartText, L"closed");

  deliver(CCmdGZ_SaveResultReply(), 1);
  EXPECT_TRUE(game.Server.SaveReplyReceived && game.Server.SaveFailed);
}

TEST_F(GameObject, TheMainMenuShowsTheRecordAndWaitsForTheStartKey) {
  GRoot.SetEnglish(1);
  appGetGameShare()->Scores.SaveScore(0, L"HomeRun", L"12a2200");
  start();
  game.ChangeGameState(GS_MainMenu);
  game.SetupGamePlayers();
  EXPECT_EQ(standin::textOf(L"IntroBatterName"), L"Tom");
  EXPECT_EQ(standin::textOf(L"bestRecord"), L"Best: 12HRs 2200m");
  run(2);
  EXPECT_EQ(game.StateId, 1);
  sendKey(game, 0x1, KA_Press);
  run(0.01f);
  EXPECT_EQ(game.StateId, 4);
}

TEST_F(GameObject, LeavingARoundEndsAPauseOnlyIn3D) {
  start();
  for (std::wstring command : {L"baseball", L"BASEBALL3D"}) {
    FString output;
    game.Exec(command.data(), output);
    game.ChangeGameState(GS_Ingame);
    game.PauseGame();
    game.OnRestartGame();
    EXPECT_EQ(GRoot.GetWorld()->Paused, command == L"baseball");
    EXPECT_EQ(GRoot.GetSoundSystem()->PausedGroups.contains(2), command == L"baseball");
  }
}

TEST_F(GameObject, APauseBlockerKeepsPauseAndResumeFromActing) {
  start();
  for (const int blocker : {0, 1}) {
    game.PauseBlockers = {};
    game.PauseBlockers[blocker] = 1;
    game.PauseGame();
    EXPECT_FALSE(game.Paused);
    EXPECT_FALSE(GRoot.GetWorld()->Paused);
    EXPECT_FALSE(GRoot.GetSoundSystem()->PausedGroups.contains(2));
  }
  game.PauseBlockers = {};
  game.PauseGame();
  game.PauseBlockers[1] = 1;
  game.ResumeGame();
  EXPECT_TRUE(game.Paused && GRoot.GetWorld()->Paused);
  EXPECT_TRUE(GRoot.GetSoundSystem()->PausedGroups.contains(2));
}

TEST_F(GameObject, KeysReachTheBattersControllerAndHeldOnesRepeat) {
  start();
  FPlayerInputRecord& input = *static_cast<OPlayerController&>(*game.Batter->Controller).Input;
  for (const int key : {0x2, 0x8, 0x100, 0x200}) sendKey(game, key, KA_Press);
  sendKey(game, 0x2, KA_Release);
  EXPECT_THAT(input.Buttons, ElementsAre(0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0));

  input = FPlayerInputRecord(2);
  for (const auto& [state, timer] : {std::pair(1, -1.5f), {1, 0.8f}, {1, 0.3f}, {0, -1.0f}}) {
    GWiiInput[2].Bytes[21] = state;
    input.Update(0.5f);
    EXPECT_EQ(input.Buttons[4], state);
    EXPECT_FLOAT_EQ(input.RepeatTimer, timer);
  }
}

TEST_F(GameObject, OnlyTheBattersRemoteIsHeardAndTheSecondPlayerBatsAfterTheChange) {
  start();
  game.StartInfo.SinglePlayer = 0;
  const auto input = [&] {
    return static_cast<OPlayerController&>(*game.Batter->Controller).Input->Buttons;
  };
  EXPECT_EQ(sendKey(game, 0x2, KA_Press, 1), 0);
  EXPECT_THAT(game.KeyStates[1].Buttons, Each(0));

  game.SwapPlayers();
  ASSERT_EQ(game.Batter->PlayerIndex, 1);
  EXPECT_EQ(sendKey(game, 0x8, KA_Press, 0), 0);
  EXPECT_EQ(sendKey(game, 0x2, KA_Press, 1), 1);
  EXPECT_THAT(game.KeyStates[0].Buttons, Each(0));
  EXPECT_THAT(game.KeyStates[1].Buttons, ElementsAre(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(input(), game.KeyStates[1].Buttons);
}

TEST_F(GameObject, AchievementsShowTwoSecondsEachTheLatestFirst) {
  start();
  const auto shown = [] { return std::tuple(isVisible(L"JDSL"), isVisible(L"QLB")); };
  game.RecordAchievement(101);
  game.RecordAchievement(104);
  run(1.9f);
  EXPECT_THAT(shown(), FieldsAre(false, true));
  run(2);
  EXPECT_THAT(shown(), FieldsAre(true, false));
  run(0.2f);
  EXPECT_THAT(shown(), FieldsAre(false, false));

  for (const int id : {201, 202, 203, 301, 101, 104}) game.RecordAchievement(id);
  run(0.1f);
  EXPECT_THAT(shown(), FieldsAre(true, false));
}

TEST_F(GameObject, WithoutDefinitionsOnlyAchievementsThatNeedNoTargetAreShownAndNoneIsSent) {
  start();
  FAchievements undefined;
  undefined.Popups.FindWindows();
  auto& logic = *game.GetLogic<FGameLogicFunPower>();
  logic.CurrentDistance = 120;
  logic.SpecialHit = true;
  logic.CheckAchievements(undefined);
  undefined.Popups.Update(0.1f);
  EXPECT_TRUE(isVisible(L"YLMB"));
  // Had another been earned, it would show now.
  undefined.Popups.Update(2);
  EXPECT_FALSE(isVisible(L"YLMB") || isVisible(L"JDSL") || isVisible(L"RJ") || isVisible(L"QLB"));
  EXPECT_TRUE(appGetGameShare()->Net.SentAchievements.Entries().empty());
}

TEST_F(GameObject, KeepsThePowerTurnsStatisticsUntilTheSidesChangeOrTheGameRestarts) {
  start();
  game.ChangeGameState(GS_Ingame);
  FGameLogic& logic = *game.GameLogic;
  // A home run beyond the target, then a short hit, then two misses.
  for (const float metres : {300.0f, 50.0f, 0.0f, 0.0f}) {
    logic.NextPitch(0);
    if (metres > 0) Logic::OnBatContact(logic);
    logic.OnBallResult(metres, nullptr);
  }
  // Hits, hits that were no home run, home runs, beyond the target, misses.
  EXPECT_THAT(game.TurnStatistics, ElementsAre(2, 1, 1, 1, 0, 0, 2, 0, 0, 0, 0));

  ASSERT_THAT(game.TurnWindows, Each(NotNull()));
  EXPECT_EQ(game.TurnWindows[0]->GetWindowName(), L"jdsl");
  EXPECT_EQ(game.TurnWindows[2]->GetWindowName(), L"blfq");
  for (WWindow* window : game.TurnWindows) {
    window->Show(1);
    window->PlayAnim(1, 40, 1);
  }
  game.TurnStatistics[4] = 7;
  game.SpareCounter = 3;
  game.SwapPlayers();
  EXPECT_THAT(game.TurnStatistics, ElementsAre(0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0));
  EXPECT_EQ(game.SpareCounter, 0);
  for (WWindow* window : game.TurnWindows) {
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetAnimState(), AS_Stopped);
  }

  game.SpareCounter = 3;
  game.OnRestartGame();
  EXPECT_THAT(game.TurnStatistics, Each(0));
  EXPECT_EQ(game.SpareCounter, 0);
}

TEST_F(GameObject, TheMatchDialogShowsOneFaceAndPointsAtTheFocus) {
  start();
  auto& dialog = *Cast<WBS4MatchDialog>(game.Hud.MatchDialog.Get());
  dialog.ShowConnecting(true);
  dialog.ShowGameEnd(true);
  EXPECT_TRUE(isVisible(L"WGameEndImage"));
  EXPECT_FALSE(isVisible(L"WConnectImage"));
  run(0.1f);
  EXPECT_EQ(dialog.FingerImage.Get()->GetPosition(), FVector2());
  dialog.BackTrainingImage.Show();
  run(0.1f);
  EXPECT_EQ(dialog.FingerImage.Get()->GetPosition(),
            dialog.GameEndButton.Get()->GetCenterPosition());
}

}  // namespace
}  // namespace test
