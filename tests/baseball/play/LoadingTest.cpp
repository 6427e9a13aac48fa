#include "corvane/GUISystem.h"
#include "corvane/Level.h"
#include "corvane/Property.h"
#include "platform/Library.h"
#include "play/Game.h"

namespace test {
namespace {

constexpr auto kLevel = "Baseball/Gyro_Baseball.map";

std::vector<std::wstring> classNames() {
  std::vector<std::wstring> names;
  for (const FClass* each = FClass::_firstClass; each; each = each->Next)
    names.push_back(each->Name);
  return names;
}

TEST(Loading, ListsItsClassesForAsLongAsItIsLoaded) {
  // Another game module, with the same exports and classes of its own, stays loaded throughout.
  const platform::Library other(L"diarygame");
  ASSERT_TRUE(other) << other.error();
  const std::vector<std::wstring> before = classNames();
  ASSERT_THAT(before, Contains(L"ADiaryActor"));
  std::optional<FClass> later;
  {
    const platform::Library module(L"baseballgame");
    ASSERT_TRUE(module) << module.error();
    const std::vector<std::wstring> names = classNames();
    ASSERT_EQ(names.size(), before.size() + 23);
    EXPECT_EQ(names[0], L"OPlayerController");
    EXPECT_EQ(names[22], L"Aarrow");
    for (const FClass* each = FClass::_firstClass; each->Name != before[0]; each = each->Next) {
      EXPECT_EQ(std::unique_ptr<OObject>(each->Creator())->GetClass(), each) << each->Name;
    }
    EXPECT_EQ(FClass::Find(L"OPitcherAIController")->Parent, FClass::Find(L"OControllerPawn"));
    EXPECT_NE((module.find<int(FMiniGameCommon**, const wchar_t*)>("CreateGame")),
              (other.find<int(FMiniGameCommon**, const wchar_t*)>("CreateGame")));
    later.emplace(L"OfALaterModule", 0, nullptr, nullptr);
  }
  EXPECT_EQ(later->Next->Name, before[0]);
  later.reset();
  EXPECT_EQ(classNames(), before);
}

TEST(Loading, AGameWithoutALevelIsDestroyed) {
  Ballpark ballpark(sourcePath("standin/data"), 1);
  const platform::Library module(L"baseballgame");
  FMiniGameCommon* game = nullptr;
  ASSERT_EQ((module.find<int(FMiniGameCommon**, const wchar_t*)>("CreateGame")(&game, L"0")), 1);
  GRoot.SetGame(game);
  game->Tick(0.1f);
  game->ContinueGame();
  EXPECT_EQ(game->OnEvent(FControllerEvent()), 0);
  EXPECT_EQ(module.find<int()>("DestroyGame")(), 1);
  EXPECT_EQ(GRoot.GetGame(), nullptr);
}

TEST(Loading, SetsTheLevelAndThePawnsUp) {
  EditedData data;
  data.replace(kLevel, "<Level>",
               R"(<Level><AInterpolationPoint name="Ride" tag="AInterpolationPoint1"/>)");
  Game game({.data = data.path(), .prepare = [](auto&) { share().Pawns.FirstCharacter = 3; }});
  EXPECT_EQ(actor(L"Ride").Rotation, FRotator(68264, 22572, 0));
  EXPECT_EQ(actor(L"AirShip").Location, FVector3(29309, -38066, 8934));
  EXPECT_EQ(actor(L"Ghost9").DrawScale, FVector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(actor(L"player1").Location, FVector3(-535.96f, 3695.48f, -316.75f));
  EXPECT_EQ(actor(L"player2").Rotation, FRotator(0, 32768, 0));
  auto& batter = static_cast<APawn&>(actor(L"player1"));
  EXPECT_EQ(batter.CharacterIndex, 3);
  EXPECT_TRUE(batter.GetComponent(0)->Mesh->GetName().View().ends_with(
      L"QF_body_baseball_pawn01.PSkeletalMesh"));
  EXPECT_NE(static_cast<APawn&>(actor(L"player2")).CharacterIndex, 3);

  game.run(1);
  EXPECT_THAT(actor(L"AirShip").Location,
              IsNear(FVector3(29309 - 6 * 33.32f, -38066 + 6 * 17, 8934 - 6), 4));
  EXPECT_THAT(actor(L"Glove").Location, IsNear(actor(L"player2").Location, 100));
}

TEST(Loading, LeavesTheMatchLevelAlone) {
  EditedData data;
  writeFile(data.path() / "Baseball/MATCH.MAP", readFile(data.path() / kLevel));
  Game game({.data = data.path(), .prepare = [](auto& info) { info.LevelName = L"MATCH.MAP"; }});
  game.press(RemoteState::kConfirmKey);
  game.run(2);
  EXPECT_THAT(findActors(L"ABaseballPawn"), IsEmpty());
  EXPECT_EQ(actor(L"AirShip").Location, FVector3());
  EXPECT_FALSE(showsGuide());
}

TEST(Loading, PlaysWithoutAnyOfTheDecoration) {
  EditedData data;
  data.replace(
          kLevel,
          R"(<(AVirtual|ABaseballHand|ABaseballGlove|ABallTracer|ABarTracer|AXTracer|AEmitter|Aarrow).*)")
      .replace(kLevel, R"re(<.*name="(AirShip|Shadow[3-9]|OrbitScene|StartScene)".*)re")
      .replace("Baseball/BaseballGUI.xui",
               R"re(<.*name="(Ball[1-5]|Wave\w+|Bit\w+|BatterHit\w+|QLB|JDSL)".*/>)re")
      .remove("Baseball/BS4MatchGUI.xui");
  for (const BaseballMode mode : {BaseballMode::Power, BaseballMode::Accuracy}) {
    Game game({.mode = mode, .data = data.path()});
    game.playToResults();
    EXPECT_GT(share().Account.GameResult, 20);
  }
}

TEST(Loading, SurvivesTheLackOfWhatAGameNeeds) {
  const std::pair<const char*, const char*> losses[] = {
      {kLevel, R"(<ABaseballBat[^]*</ABaseballBat>)"},
      {kLevel, R"(<ABaseBall name="Ball[1-9].*)"},
      {kLevel, R"(<Level>[^]*</Level>)"},
      {"Baseball/BaseballGUI.xui", R"(<WBaseballPanel[^]*</WBaseballPanel>)"},
      {"Baseball/BaseballGuide.xui", R"(name="WPanel\w+Btn")"},
      {"Baseball/baseballskeletalmesh/BaseballAnim.OMeshAnimation", R"(QF_body)"}};
  for (const auto& [file, pattern] : losses) {
    EditedData data;
    data.replace(file, pattern, std::string(pattern).starts_with("<Level>") ? "<Level/>" : "");
    Game game({.data = data.path()});
    game.run(16);
    GRoot.GetGame()->OnRestartGame();
    game.run(1);
  }
}

TEST(Loading, ARunningEmitterKeepsItsTypeThroughFilesAndSheets) {
  EditedData data;
  data.replace(kLevel, "<Level>", R"(<Level><ARunningEmitter name="Dust" value="2"/>)");
  Game game({.data = data.path()});
  AActor& dust = actor(L"Dust");
  const std::unique_ptr<FProperty> sheet = dust.CreateProperty();
  auto* type =
      Cast<FEnumProperty>(Cast<FStructProperty>(sheet.get())->GetPropertyByName(L"Msg::_Type"));
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Info.Names[type->Value], L"EET_BaseDust");

  type->Value = 3;
  dust.UpdateThis(sheet.get());
  TArray<std::uint8_t> bytes;
  FMemoryWriter writer(bytes);
  dust.Serialize(writer);
  EXPECT_EQ(bytes.Last(), 3);
}

}  // namespace
}  // namespace test
