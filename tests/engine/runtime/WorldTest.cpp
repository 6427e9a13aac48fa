#include "Fixtures.h"
#include "corvane/Effects.h"
#include "corvane/Pawn.h"
#include "corvane/Property.h"
#include "corvane/Scene.h"

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using World = EngineTest;

constexpr const char* kField = R"(<Level>
  <AStaticMesh name="sand" location="0 0 -300"><Ground min="-500 -500" max="500 500" material="m_sand" mesh="s_sand"/></AStaticMesh>
  <AStaticMesh name="grass" location="0 0 -300"><Ground min="-5000 -5000" max="5000 5000"/></AStaticMesh>
  <AMissing name="lost"/>
  <WPanel name="misplaced"/>
  <AActor name="bat" tag="wood" location="0 0 -240" rotation="-90 0 0" scale="1 2 3"><Capsule length="130" radius="4"/></AActor>
  <AEmitter name="dust"><Particles seconds="0.5"/></AEmitter>
  <ASceneManager name="ride" seconds="3"/>
</Level>)";

class Field : public EngineTest {
 protected:
  void SetUp() override { ASSERT_TRUE(level().Load(folder.write("field.map", kField))); }

  template <class T>
  static T& find(const FString& name) {
    return *Cast<T>(level().GetObjectCache()->Find(name));
  }
};

TEST_F(Field, LoadsTheActorsThatItKnows) {
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("AMissing"), HasSubstr("WPanel")));
  ASSERT_EQ(level().GetLevelActors().Num(), 5);
  const AActor& bat = *level().GetLevelActors()[2];
  EXPECT_EQ(bat.GetActorTagString(), L"wood");
  EXPECT_EQ(bat.Rotation, FRotator(-kTurn / 4, 0, 0));
  EXPECT_EQ(bat.DrawScale, FVector3(1, 2, 3));
  EXPECT_FALSE(level().GetLevelActors()[0]->DrawScale);

  EXPECT_TRUE(appDestroyObject(level().GetObjectCache(), L"bat"));
  EXPECT_EQ(level().GetLevelActors().Num(), 4);
}

TEST_F(Field, LineChecksTellWhatTheyHit) {
  auto& batter = spawn<APlayerPawn>();
  batter.SetName(L"batter");
  batter.Location = {0, 0, -300};
  const struct {
    FVector3 start, end, extent;
    int flags;
    const char* hit;
  } cases[] = {
      {{400, 0, -280}, {400, 0, -320}, {}, 0x86, "sand"},
      {{600, 0, -280}, {600, 0, -320}, {}, 0x86, "grass"},
      {{600, 0, -280}, {600, 0, -296}, {}, 0x86, ""},
      {{600, 0, -280}, {600, 0, -296}, {0, 6, 6}, 0x86, "grass"},
      {{-30, 0, 0}, {-30, 0, -400}, {}, 0x86, "sand"},
      {{-30, 0, 0}, {-30, 0, -400}, {}, 0x93, "batter"},
      {{80, -40, -235}, {80, -30, -235}, {7, 30, 7}, 0x93, ""},
      {{80, -40, -235}, {80, -30, -235}, {7, 30, 7}, 151, "bat"},
      {{80, -50, -235}, {80, -40, -235}, {7, 30, 7}, 151, ""},
      {{150, -10, -235}, {150, 0, -235}, {7, 30, 7}, 151, ""},
  };
  for (const auto& check : cases) {
    FCheckResult result;
    const int hit =
        level().SingleLineCheck(result, nullptr, check.end, check.start, check.flags, check.extent);
    EXPECT_EQ(hit ? narrow(result.Actor->GetName()) : "", check.hit) << &check - cases;
    EXPECT_EQ(result.Material && result.Primitive, hit != 0);
  }

  FCheckResult result;
  ASSERT_TRUE(level().SingleLineCheck(result, &batter, {-30, 0, -400}, {-30, 0, 0}, 0x93));
  EXPECT_EQ(result.Location, FVector3(-30, 0, -300));
  EXPECT_EQ(result.Material->GetName(), L"m_sand");
  EXPECT_EQ(result.Actor->GetPrimitive()->GetName(), L"s_sand");
}

TEST_F(Field, ASceneFinishesOnceUnlessItIsStopped) {
  struct : ISceneCallback {
    void OnSceneFinished(ASceneManager*) override { ++finished; }
    int finished = 0;
  } callback;
  auto& scene = find<ASceneManager>(L"ride");
  scene.PlayScene(nullptr, &callback);
  engine.Tick(2);
  scene.PlayScene(nullptr, &callback);
  engine.Tick(2);
  EXPECT_EQ(callback.finished, 0);
  engine.Tick(1);
  engine.Tick(5);
  EXPECT_EQ(callback.finished, 1);

  scene.PlayScene(nullptr, &callback);
  scene.StopScene();
  engine.Tick(5);
  EXPECT_EQ(callback.finished, 1);
}

TEST_F(Field, ParticlesRunOut) {
  auto& dust = find<AEmitter>(L"dust");
  dust.PlayEmitter({1, 2, 3}, {});
  run(0.25f);
  EXPECT_FALSE(dust.ParticleSystems[0].IsFinished());
  run(0.25f);
  EXPECT_TRUE(dust.ParticleSystems[0].IsFinished());
  EXPECT_EQ(dust.Played.Entries().back().Location, FVector3(1, 2, 3));
}

TEST_F(World, AResourceHasTheClassOfItsExtension) {
  const auto load = [](const FString& path) {
    return _appLoadObjectFromFile(GRoot.GetObjectCache(), path);
  };
  OObject* skin = load(L"New*\\skin.OTexture");
  EXPECT_TRUE(Cast<OMaterial>(skin));
  EXPECT_FALSE(Cast<PSkeletalMesh>(skin));
  EXPECT_EQ(load(L"New*\\skin.OTexture"), skin);
  EXPECT_EQ(load(L"skin"), nullptr);
}

TEST_F(World, TheViewportLetsGoOfADestroyedCamera) {
  {
    OCameraController controller;
    controller.Initialize(nullptr);
    EXPECT_EQ(GRoot.GetViewport()->GetCamera(), controller.GetCameraActor());
  }
  EXPECT_EQ(GRoot.GetViewport()->GetCamera(), nullptr);
}

TEST(PropertySheet, FindsALineByItsPathAndCarriesAnActorsValues) {
  AActor first, second;
  first.Location = {1, 2, 3};
  const auto sheet = first.CreateProperty();
  auto* lines = Cast<FStructProperty>(sheet.get());
  auto* category = lines->AddProperty(std::make_unique<FCategoryProperty>(L"More"));
  auto* type =
      category->AddProperty(std::make_unique<FEnumProperty>(L"Type", FEnumInfo(), L"Msg::_Type"));
  EXPECT_EQ(lines->GetPropertyByName(L"Msg::_Type"), type);
  EXPECT_EQ(lines->GetPropertyByName(L"Other"), nullptr);
  second.UpdateThis(sheet.get());
  EXPECT_EQ(second.Location, first.Location);
}

}  // namespace
}  // namespace Corvane
