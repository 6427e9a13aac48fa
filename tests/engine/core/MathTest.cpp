#include "corvane/Math.h"

#include "Fixtures.h"

namespace Corvane {
namespace {

constexpr FVector3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
constexpr int kQuarter = kTurn / 4;

TEST(Math, QuarterTurnsMoveTheAxesExactly) {
  EXPECT_EQ(FRotator(0, kQuarter, 0).ToMatrix().GetRow(0), kY);
  EXPECT_EQ(FRotator(kQuarter, 0, 0).ToMatrix().GetRow(0), kZ);
  EXPECT_EQ(FRotator(0, 0, kQuarter).ToMatrix().GetRow(1), -kZ);
  EXPECT_EQ(FRotator(0, -kQuarter - 2 * kTurn, 0).ToMatrix().GetRow(0), -kY);
  EXPECT_FLOAT_EQ(__TriTable[kTriTableSize / 8], 0.70710678f);
}

TEST(Math, QuaternionsAgreeWithMatrices) {
  for (const FRotator rotator : {FRotator(11600, 0, 31208), FRotator(-5000, 40000, 1200),
                                 FRotator(64756, 49220, 0), FRotator(30000, -700, -9000),
                                 FRotator(kQuarter, 3000, 5000), FRotator(-kQuarter, 3000, 5000)}) {
    const FQuaternion quaternion = FQuaternion::StaticFromRotator(rotator);
    const FMatrix matrix = rotator.ToMatrix(), back = quaternion.ToRotator().ToMatrix();
    for (const FVector3& axis : {kX, kY, kZ}) {
      EXPECT_THAT(quaternion.RotateVector(axis), IsNear(matrix.TransformVector3(axis), 1e-5));
      EXPECT_THAT(back.TransformVector3(axis), IsNear(matrix.TransformVector3(axis), 1e-3));
    }
  }
  EXPECT_EQ(FQuaternion::StaticFromRotator({64754, 49219, 7}).ToRotator(),
            FRotator(-782, -16317, 7));
}

TEST(Math, ProductsApplyTheLeftSideFirst) {
  const auto turns = FQuaternion::Rotation(kY, kQuarter) * FQuaternion::Rotation(kZ, kQuarter);
  EXPECT_THAT(turns.RotateVector(kZ), IsNear(kY, 1e-6));
  const FMatrix place = FMatrix::Scale({2, 2, 2}) * FRotator(0, kQuarter, 0).ToMatrix() *
                        FMatrix::Translation({10, 0, 0});
  EXPECT_EQ(place.TransformVector3(kX), FVector3(10, 2, 0));
}

TEST(Math, SlerpTakesTheShorterWay) {
  const auto yaw = [](int angle) { return FQuaternion::Rotation(kZ, angle); };
  EXPECT_EQ(FQuaternion::StaticSlerp(yaw(2000), yaw(kTurn - 6000), 0.25f).ToRotator().Yaw, 0);
  EXPECT_EQ(FQuaternion::StaticSlerp(yaw(500), yaw(500), 0.5f).ToRotator().Yaw, 500);
}

TEST(Math, DirectionsGiveSignedAngles) {
  EXPECT_EQ(FVector3(0, -5, -5).ToRotator(), FRotator(-kTurn / 8, -kQuarter, 0));
  EXPECT_EQ(FVector3::Zero.ToRotator(), FRotator());
  EXPECT_EQ(FVector3::Zero.SafeNormal(), FVector3::Zero);
}

}  // namespace
}  // namespace Corvane
