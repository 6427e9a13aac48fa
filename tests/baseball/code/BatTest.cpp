#include "bat/BaseballBat.h"
#include "code/LinkedGame.h"
#include "common/Geometry.h"

namespace test {
namespace {

constexpr FVector3 kGrip{-532, 3700, -245};

auto IsAt(float y, float z) {
  return FieldsAre(kGrip.X, FloatNear(y, 0.01f), FloatNear(z, 0.01f));
}

TEST(BodyAvoidance, EachRegionHasItsCurve) {
  struct Case {
    float yaw, pitch, y, z;
  };
  const Case cases[] = {
      {-2.0f, -0.5f, 3758.5f, -187.5f}, {-2.1f, -0.5f, 3776, -170},     {-3, -0.5f, 3776, -170},
      {3.0f, -0.5f, 3758.5f, -187.5f},  {2.8f, -0.5f, 3700, -245},      {0, -0.5f, 3700, -245},
      {-2.2f, -0.35f, 3700, -187.5f},   {-2.2f, 0.54f, 3700, -205.25f}, {-3, 0.04f, 3700, -170},
      {-3, 1.04f, 3700, -223},          {2.92f, 0, 3700, -187.5f},      {-1.95f, 0, 3700, -245}};
  for (const Case& each : cases) {
    EXPECT_THAT(FBodyAvoidance().ComputeAvoidLocation(kGrip, each.yaw, each.pitch, 0.1f),
                IsAt(each.y, each.z))
        << each.yaw << " " << each.pitch;
  }
}

TEST(BodyAvoidance, AChangeOfCurvesIsBlended) {
  FBodyAvoidance avoidance;
  avoidance.ComputeAvoidLocation(kGrip, -2.2f, -0.5f, 0.1f);
  EXPECT_THAT(avoidance.ComputeAvoidLocation(kGrip, -2.2f, 0, 0.15f), IsAt(3741, -178.75f));
  EXPECT_THAT(avoidance.ComputeAvoidLocation(kGrip, -2.2f, 0, 0.2f), IsAt(3700, -187.5f));
  EXPECT_THAT(avoidance.ComputeAvoidLocation(kGrip, -2.2f, -0.5f, 0.15f), IsAt(3741, -178.75f));
  EXPECT_THAT(avoidance.ComputeAvoidLocation(kGrip, -2.2f, -0.5f, 0.2f), IsAt(3776, -170));
}

TEST(Geometry, AnglesComeIntoOneTurn) {
  FRotator first(-1, 32768, 32769), second(65536, -32768, -98304);
  NormalizeRotator(&first);
  NormalizeRotator(&second);
  EXPECT_EQ(first, FRotator(-1, 32768, -32767));
  EXPECT_EQ(second, FRotator(0, 32768, 32768));
  EXPECT_EQ(RemoteAngleToUnits(-1), -10435);
}

using Bat = LinkedGame;

TEST_F(Bat, GhostsTrailASwingFromItsThirdFrame) {
  start();
  ABaseballBat& bat = *game.Actors.Bat;
  bat.Swinging = true;
  for (const float x : {0, 100, 200}) {
    EXPECT_TRUE(game.Actors.Ghosts[0]->Hidden);
    bat.Location = {x, 0, 0};
    bat.UpdateBat(0.056f);
  }
  EXPECT_NEAR(game.Actors.Ghosts[0]->Location.X, 200 - 100 / 21.0, 0.01);
  EXPECT_NEAR(game.Actors.Ghosts[7]->Location.X, 120, 0.01);
  EXPECT_EQ(game.Actors.Ghosts[0]->SpecialColor.Color, 80u << 24);
  EXPECT_EQ(game.Actors.Ghosts[7]->SpecialColor.Color, 40u << 24);

  bat.StartFlash();
  bat.UpdateBat(0);
  EXPECT_EQ(game.Actors.Ghosts[9]->SpecialColor.Color, 164u << 24);
  bat.Swinging = false;
  bat.UpdateBat(0.15f);
  EXPECT_THAT(game.Actors.Ghosts, Each(Field(&AActor::Hidden, 1)));
}

TEST_F(Bat, GhostsKeepTheirTimeBehindTheBatAcrossShortTicks) {
  start();
  ABaseballBat& bat = *game.Actors.Bat;
  bat.Swinging = true;
  constexpr float kTick = 1 / 60.0f;
  // 100 units a tick, so a ghost that is t seconds behind stands 6000 t back.
  for (const float x : {0, 100, 200, 300, 400}) {
    bat.Location = {x, 0, 0};
    bat.UpdateBat(kTick);
  }
  for (int ghost = 0; ghost < 8; ++ghost) {
    SCOPED_TRACE(ghost);
    const float behind = (ghost + 1) * (ghost < 3 ? 0.0026667f : 0.0056f);
    EXPECT_FALSE(game.Actors.Ghosts[ghost]->Hidden);
    EXPECT_NEAR(game.Actors.Ghosts[ghost]->Location.X, 400 - 6000 * behind, 0.01);
  }
}

TEST_F(Bat, TakesItsHomePoseAtTheFirstStartOnly) {
  start();
  ABaseballBat& bat = *game.Actors.Bat;
  const FRotator rest = bat.BaseRotation;
  const FVector3 home = bat.HomeLocation;
  // The remote has turned and moved the bat when the host starts another game on the level.
  bat.Rotation = FRotator(rest.Pitch + 4000, rest.Yaw + 2000, rest.Roll);
  bat.Location = home + FVector3(0, 0, 50);
  game.OnStartGame(&game.StartInfo);
  EXPECT_EQ(bat.BaseRotation, rest);
  EXPECT_EQ(bat.HomeLocation, home);
}

TEST_F(Bat, PivotsAboveItsOrigin) {
  ABaseballBat bat;
  bat.Location = {1, 2, 3};
  EXPECT_EQ(bat.CalcLocalToWorld().TransformVector3({}), FVector3(1, 2, 3));
  bat.Rotation.Pitch = 16384;
  bat.DrawScale = FVector3(2, 2, 2);
  EXPECT_EQ(bat.CalcLocalToWorld().TransformVector3({}), FVector3(-19, 2, -7));
}

}  // namespace
}  // namespace test
