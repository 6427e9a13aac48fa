#include "ball/BaseBall.h"
#include "ball/Companions.h"
#include "code/LinkedGame.h"
#include "common/Field.h"
#include "pawn/BaseballPawn.h"

namespace test {
namespace {

using Ball = LinkedGame;
using Pawn = LinkedGame;

TEST_F(Ball, KnowsItsZoneAndWhetherItIsFoul) {
  const std::tuple<float, float, int, bool> cases[] = {
      {-100, -50, 1, true}, {-100, -200, 2, false}, {0, -100, 3, false}, {100, -200, 4, false},
      {100, -50, 5, true},  {100, 0, 0, true},      {0, 100, 3, true}};
  for (const auto& [x, y, zone, foul] : cases) {
    ABaseBall ball;
    ball.Location = Corvane::Field::kHome + FVector3(x, y, 0);
    ball.ClassifyHitZone();
    EXPECT_EQ(ball.HitZone, zone) << x << " " << y;
    EXPECT_EQ(ball.IsFoulBall(), foul) << x << " " << y;
  }
}

TEST_F(Ball, PredictsWhereItLands) {
  ABaseBall ball;
  ball.LaunchVelocity = {0, 0, 1180};
  ball.Velocity = {10, -20, 1180};
  EXPECT_THAT(ball.PredictLanding(), FieldsAre(FloatEq(20), FloatEq(-40), -316.75f));
  ball.Velocity.Z = 349;
  EXPECT_EQ(ball.PredictLanding(), FVector3(0, 0, -316.75f));
}

TEST_F(Ball, BouncesByModeAndRaisesDustOnlyWhenFast) {
  start(standin::BaseballMode::Accuracy);
  ABaseBall& ball = *game.GetBall(0);
  const auto drop = [&](float speed) {
    ball.Location = {-446, 3000, -310};
    ball.Velocity = {11, 0, -speed};
    ball.StepFlight(0);
    return std::tuple(ball.Location.Z, ball.Velocity.Z, game.Actors.SandEmitter->Played.Num());
  };
  EXPECT_THAT(drop(400), FieldsAre(FloatEq(-305.45f), 200, 0));
  EXPECT_FLOAT_EQ(ball.Velocity.X, 10);
  game.ShowScorePlate(AT_Centre);
  EXPECT_THAT(drop(420), FieldsAre(FloatEq(-278.7f), FloatEq(200), 1));
  game.PlayMode = PM_Match;
  EXPECT_THAT(drop(100), FieldsAre(-310, -100, 1));
}

TEST_F(Ball, TakesOverTheOldestTracerWhenItsOwnKindIsBusy) {
  start();
  const FTracerPool& pool = game.Actors.BallTracers;
  for (int i = 0; i < 3; ++i) {
    SetBallTracer(pool, true, game.GetBall(i), L"qxBallOffsetTracerEmitter");
    TickBallTracers(pool, 1);
  }
  EXPECT_EQ(pool[2]->Target, game.GetBall(2));
  EXPECT_EQ(pool[3]->Target, game.GetBall(1));
  EXPECT_FALSE(pool[0]->Active);
}

TEST_F(Pawn, ChainsTheAnimationsOfACatch) {
  start();
  ABaseballPawn& pawn = *game.Pitcher;
  const auto end = [&] {
    pawn.OnAnimEnd(0, FNameHash::Find(pawn.AnimName));
    return pawn.GetMeshInstance()->GetAnimSeqName();
  };
  pawn.PlayPawnAnim(L"qf_body_yd01_jieqiushou_up3", false);
  EXPECT_EQ(pawn.AnimState, 7);
  EXPECT_EQ(end(), L"QF_body_YD01_jiuqiushou_zhanshi_1");
  EXPECT_TRUE(pawn.CatchShown);
  EXPECT_EQ(end(), L"QF_body_YD01_jiuqiushou_zhanshi_2");

  pawn.PlayPawnAnim(L"QF_body_YD01_bushou_1", false);
  pawn.PlayPawnAnim(L"QF_body_YD01_bushou_2", false);
  EXPECT_EQ(pawn.GetMeshInstance()->GetAnimSeqName(), L"QF_body_YD01_bushou_1");
  EXPECT_EQ(end(), L"QF_body_YD01_bushouID");
  pawn.PitchBall(game.GetBall(0));
  EXPECT_EQ(pawn.HeldBall, nullptr);

  pawn.RunPath = {{0, 0, 0}};
  pawn.PlayPawnAnim(L"QF_body_YD01_jieqiushou_tiaopu_L", false);
  EXPECT_EQ(end(), L"QF_body_YD01_Runs");
  EXPECT_EQ(pawn.Location.Z, -316.75f);
}

TEST_F(Pawn, LetsGoOfABallThatIsReset) {
  start();
  ABaseBall& ball = *game.GetBall(0);
  game.Pitcher->TakeBallInRightHand(&ball, nullptr);
  ball.ResetBall();
  game.Pitcher->UpdatePawn(FEngine::kFrameSeconds);
  EXPECT_EQ(ball.Location, Corvane::Field::kParking);
}

TEST_F(Pawn, RunsHomeAndLeavesTheField) {
  start();
  ARunningEmitter dust, puff;
  game.EmitterPool.Emitters[EET_BaseDust] = {&puff};
  // Only the id: the stage itself moves on after two seconds, before the runner is home.
  game.StateId = GS_BaseRunning;
  ABaseballPawn& runner = *game.Pitcher;
  runner.SetRole(PR_Runner);
  runner.RunEmitter = &dust;
  runner.RunSpeed = 600;
  runner.BasesRun = 4;
  runner.RunPath = {{-435.3f, 2968.29f, -316.75f}};
  runner.Running = true;
  runner.PlayPawnAnim(Anim::kRun, true);

  run(1);
  EXPECT_NEAR(runner.Location.Y, 2368, 11);
  EXPECT_EQ(runner.Rotation.Yaw, 16384);
  EXPECT_NEAR(dust.Location.Y, runner.Location.Y - 20, 0.1);
  run(4);
  EXPECT_EQ(runner.Location, Corvane::Field::kParking);
  EXPECT_EQ(runner.Role, PR_None);
  EXPECT_FALSE(dust.IsEnabled());

  EXPECT_EQ(puff.Played.Num(), 1);
  puff.OnTick(0.1f);
  EXPECT_EQ(game.EmitterPool.GetFreeEmitter(EET_BaseDust), &puff);
}

TEST_F(Pawn, TurnsItsHeadWithinLimits) {
  start();
  ABaseballPawn& pawn = *game.Batter;
  const FVector3 aside = pawn.Location + FVector3(0, 100, 125);
  pawn.TurnHeadTowards(aside, 0.1f);
  EXPECT_EQ(pawn.HeadLook, FRotator(0, -8192, 0));
  pawn.TurnHeadTowards(aside, 0.2f);
  EXPECT_EQ(pawn.HeadLook, FRotator(0, -12288, 0));
  game.ChangeGameState(GS_MatchAfterHit);
  pawn.TurnHeadTowards(aside, 0.1f);
  EXPECT_EQ(pawn.HeadLook, FRotator());
}

}  // namespace
}  // namespace test
