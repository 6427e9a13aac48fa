#include <cstring>

#include "code/LinkedGame.h"
#include "scoring/GameLogicFunPower.h"
#include "support/VirtualSlots.h"

namespace test {
namespace {

using test::tableEntryOf;

TEST(GameLogic, ItsVirtualOperationsFollowTheSlotsThatAHostKnows) {
  EXPECT_THAT(
      (std::vector{
          tableEntryOf(&FGameLogic::Reset), tableEntryOf(&FGameLogic::SpareHook),
          tableEntryOf(&FGameLogic::NextPitch), tableEntryOf(&FGameLogic::OnBallResult),
          tableEntryOf(&FGameLogic::GetHomeRunCount), tableEntryOf(&FGameLogic::GetHitCount),
          tableEntryOf(&FGameLogic::GetBeyondTargetCount), tableEntryOf(&FGameLogic::GetMissCount),
          tableEntryOf(&FGameLogic::GetHomeRunStreak), tableEntryOf(&FGameLogic::GetLastPitch)}),
      ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_EQ(tableEntryOf(&FGameLogicFun::SpareFunHook), 12u);
  // The game's own, after the engine's twelve (the destructor's two entries among them).
  EXPECT_EQ(tableEntryOf(&FGameBaseBall::OnBackToMainMenu), 14u);
  // Its own two come right after the engine's last, the continue step.
  EXPECT_THAT((std::vector{tableEntryOf(&FGameBaseBall::ContinueGame),
                           tableEntryOf(&FGameBaseBall::PauseGame),
                           tableEntryOf(&FGameBaseBall::ResumeGame)}),
              ElementsAre(17, 18, 19));
  static_assert(
      std::is_same_v<decltype(&FGameBaseBall::OnBackToMainMenu), void (FGameBaseBall::*)()>);
}

using Logics = LinkedGame;

TEST_F(Logics, EachModesSlotsAnswerThroughTheBaseAndItsFieldsLieInOrder) {
  for (const auto mode :
       {standin::BaseballMode::Power, standin::BaseballMode::Accuracy, standin::BaseballMode::Hit,
        standin::BaseballMode::Match, standin::BaseballMode::Novice}) {
    start(mode);
    game.ChangeGameState(GS_Ingame);
    FGameLogic& logic = *game.GameLogic;
    const auto at = [&](const auto& field) {
      return reinterpret_cast<const char*>(&field) -
             reinterpret_cast<const char*>(&logic.PlayerCount);
    };
    EXPECT_THAT((std::vector{at(logic.Spare), at(logic.PitchNumber), at(logic.Round),
                             at(logic.TurnMarker), at(logic.PitchSpeed)}),
                ElementsAre(4, 8, 12, 16, 20));
    EXPECT_EQ(sizeof logic.PitchNumber, 4u);

    logic.SpareHook(1);
    logic.NextPitch(0);
    logic.OnBallResult(300, nullptr);
    const bool power = mode == standin::BaseballMode::Power;
    // A match starts at its first pitch and throws none.
    EXPECT_EQ(logic.PitchNumber, 1) << static_cast<int>(mode);
    EXPECT_THAT(
        (std::vector{logic.GetHomeRunCount(), logic.GetHitCount(), logic.GetBeyondTargetCount(),
                     logic.GetMissCount(), logic.GetHomeRunStreak(), logic.GetLastPitch()}),
        power ? ElementsAre(1, 0, 1, 1, 1, 1) : ElementsAre(0, 0, 0, 0, 0, 0))
        << static_cast<int>(mode);
    game.OnBackToMainMenu();
    EXPECT_EQ(game.StateId, GS_Ingame);
  }
}

}  // namespace
}  // namespace test
