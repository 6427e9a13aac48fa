#include <cmath>
#include <functional>
#include <numbers>

#include "Fixtures.h"
#include "corvane/Pawn.h"

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const FString kSwing = L"QF_body_YD01_huichu";
const FString kThrow = L"QF_body_YD01_right_tou_shang";

class AListeningPawn : public APlayerPawn {
 public:
  void OnAnimNotify(int, FNameId, const FString& notify) override {
    heard.push_back(narrow(notify));
  }

  void OnAnimEnd(int, FNameId sequence) override {
    heard.push_back(sequence == FNameHash::Find(kSwing) ? "swing ends" : "other ends");
    if (onEnd) onEnd();
  }

  Lines take() { return std::exchange(heard, {}); }

  Lines heard;
  std::function<void()> onEnd;
};

class Animation : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        pawn.InitPawnByIndex(1, L"Baseball\\baseballskeletalmesh*\\BaseballAnim.OMeshAnimation"));
  }

  AListeningPawn pawn;
};

TEST_F(Animation, ALoopEndsAtEveryWrap) {
  pawn.PlayAnim(0, L"qf_body_yd01_HUICHU", 2, 0, 1);
  run(0.297f);
  EXPECT_THAT(pawn.take(), ElementsAre("IgnoreSwing"));
  run(0.008f);
  EXPECT_THAT(pawn.take(), ElementsAre("swing ends"));
  engine.Tick(0.6f);
  EXPECT_THAT(pawn.take(), ElementsAre("IgnoreSwing", "swing ends", "IgnoreSwing", "swing ends"));
}

TEST_F(Animation, ALongTickPassesEverythingInOrderAndOnce) {
  pawn.PlayAnim(0, kThrow);
  engine.Tick(10);
  engine.Tick(10);
  EXPECT_THAT(pawn.take(), ElementsAre("ThrowGrabBall", "ThrowBall", "other ends"));
  EXPECT_EQ(pawn.GetMeshInstance()->GetAnimFrame(), 1);
}

TEST_F(Animation, AHandlerTakesOver) {
  pawn.onEnd = [&] { pawn.PlayAnim(0, kThrow); };
  pawn.PlayAnim(0, kSwing, 1, 0, 1);
  engine.Tick(5);
  EXPECT_THAT(pawn.take(), ElementsAre("IgnoreSwing", "swing ends"));
  run(0.25f);
  EXPECT_THAT(pawn.take(), ElementsAre("ThrowGrabBall"));
}

TEST_F(Animation, PauseStopsItAndRewindingRepeatsANotify) {
  pawn.PlayAnim(0, kSwing);
  GRoot.GetWorld()->Paused = 1;
  engine.Tick(0.5f);
  EXPECT_THAT(pawn.take(), IsEmpty());
  GRoot.GetWorld()->Paused = 0;
  engine.Tick(0.5f);
  pawn.SetAnimFrame(0, -0.06f);
  EXPECT_EQ(pawn.GetMeshInstance()->GetAnimFrame(), 0);
  engine.Tick(0.5f);
  EXPECT_THAT(pawn.take(), ElementsAre("IgnoreSwing", "IgnoreSwing"));
}

TEST_F(Animation, SettingTheFramePosesTheBatSilently) {
  const FVector3 poses[] = {{0, 60, 90},     {0.4f, 60, 60},   {0.45f, 45, 30}, {0.5f, 30, 0},
                            {0.65f, -30, 0}, {0.9f, -105, 30}, {1, -120, 60}};
  pawn.Location = {-535.96f, 3695.48f, -316.75f};
  pawn.PlayAnim(0, kSwing);
  for (const auto& [frame, azimuth, elevation] : poses) {
    pawn.SetAnimFrame(0, frame);
    FVector3 grip;
    FRotator bat;
    pawn.GetAttachmentLocRot(L"Bip01 L Finger1Nub", grip, bat, {0, 0, 20}, {11599, 0, 31207});
    constexpr float kDegree = std::numbers::pi_v<float> / 180;
    const float around = azimuth * kDegree, up = elevation * kDegree;
    const FVector3 axis(std::cos(around) * std::cos(up), std::sin(around) * std::cos(up),
                        std::sin(up));
    EXPECT_THAT(grip, IsNear(FVector3(-532, 3706, -245), 0.01)) << frame;
    EXPECT_THAT(bat.ToMatrix().GetRow(2), IsNear(axis, 0.002)) << frame;
  }
  EXPECT_THAT(pawn.take(), IsEmpty());
}

TEST_F(Animation, BonesTurnWithThePawn) {
  pawn.Location = {-435.3f, 1768.29f, -291.75f};
  pawn.Rotation.Yaw = kTurn / 2;
  pawn.PlayAnim(0, kThrow);
  pawn.SetAnimFrame(0, 0.6f);
  EXPECT_THAT(pawn.GetMeshInstance()->GetBoneCoords(L"bip01 r finger2").Origin,
              IsNear(FVector3(-462.83f, 1799.33f, -192), 0.5));
}

TEST_F(Animation, ABadFileLeavesTheLoadedOnes) {
  const FString path = folder.write("still.xml", R"(<A><Sequence name="x" seconds="0"/></A>)");
  EXPECT_FALSE(pawn.GetMeshInstance()->LoadAnimations(path));
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("still.xml")));
  EXPECT_FALSE(pawn.PlayAnim(0, L"x"));
  EXPECT_TRUE(pawn.PlayAnim(0, kSwing));
}

}  // namespace
}  // namespace Corvane
