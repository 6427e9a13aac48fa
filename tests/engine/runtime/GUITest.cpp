#include "Fixtures.h"
#include "corvane/Window.h"

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WListener : public WPanel {
 public:
  CORVANE_CLASS(WListener)

  int OnEvent(const FEvent& event) override {
    const auto* gui = event.As<FGUIEvent>();
    appLog(L"%s hears %d from %s", GetName(), gui->Action, gui->Source->GetName());
    return 0;
  }
};

CORVANE_DEFINE_CLASS(WListener, WPanel)

class GUI : public EngineTest {
 protected:
  void SetUp() override {
    path = folder.write("a.xui", R"(<GUI><WListener name="page">
        <WListener name="image" id="38"/>
        <WPanel name="row"><WWindow name="do" position="10 20" size="100 40"/></WPanel>
        <WPanel name="ROW" shown="0"><WWindow name="do"/></WPanel>
      </WListener></GUI>)");
    ASSERT_TRUE(gui.LoadGUI(path));
  }

  WWindow& window(const FString& name) { return *gui.FindWindowByName(name); }

  FGUISystem& gui = *appGetGUISystem();
  FString path;
};

TEST_F(GUI, LoadingTwiceGivesOneTree) {
  EXPECT_TRUE(gui.LoadGUI(path));
  EXPECT_EQ(window(L"page").GetParent()->GetChildren().size(), 1u);
  EXPECT_EQ(window(L"image").GetWindowID(), 38);
  EXPECT_EQ(window(L"do").GetCenterPosition(), FVector2(60, 40));
  EXPECT_NE(window(L"ROW").FindChildByName(L"do"), window(L"row").FindChildByName(L"do"));
  EXPECT_EQ(window(L"row").FindChildByName(L"image"), nullptr);
  EXPECT_EQ(gui.FindWindowByName(L"do", 0), nullptr);
}

TEST_F(GUI, WhatCannotBeLoadedIsNamed) {
  EXPECT_FALSE(gui.LoadGUI(folder.pathOf("none.xui")));
  EXPECT_TRUE(gui.LoadGUI(folder.write("odd.xui", R"(<GUI><AActor name="odd"/></GUI>)")));
  EXPECT_EQ(gui.FindWindowByName(L"odd"), nullptr);
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("none.xui"), HasSubstr("odd.xui")));
}

TEST_F(GUI, OnlyARunThatFinishesTellsItsOwnWindow) {
  WWindow& image = window(L"image");
  image.PlayAnim(1, 40, 0);
  run(1.297f);
  EXPECT_EQ(image.GetFrame(), 39);
  EXPECT_THAT(log.take(), IsEmpty());
  run(0.008f);
  EXPECT_EQ(image.GetAnimState(), 8);
  run(3);
  EXPECT_THAT(log.take(), ElementsAre("image hears 13 from image"));

  image.PlayAnim(1, 40, 1);
  run(1.5f);
  EXPECT_EQ(image.GetAnimState(), AS_Playing);
  EXPECT_EQ(image.GetFrame(), 6);
  image.PlayAnim(1, 40, 0);
  image.StopAnim();
  run(3);
  EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(GUI, ClicksAndFocusChangesReachTheParents) {
  EXPECT_FALSE(window(L"ROW").FindChildByName(L"do")->Click());
  EXPECT_TRUE(window(L"do").Click());
  EXPECT_THAT(log.take(), ElementsAre("page hears 6 from do", "page hears 7 from do"));

  gui.SetFocus(&window(L"do"));
  gui.SetFocus(&window(L"do"));
  gui.SetFocus(&window(L"row"));
  EXPECT_EQ(gui.GetFocus(), &window(L"row"));
  EXPECT_THAT(log.take(),
              ElementsAre("page hears 2 from do", "page hears 1 from do", "page hears 2 from row"));
}

TEST_F(GUI, ALaterLanguageReplacesTheTexts) {
  ASSERT_TRUE(gui.LoadStringResource(dataPath(L"Baseball\\cn\\BaseballLanguage.xml")));
  EXPECT_EQ(gui.GetStringResource(L"fen", L"BasebaseGUI"), L"\u5206");
  ASSERT_TRUE(gui.LoadStringResource(dataPath(L"Baseball\\en\\BaseballLanguage.xml")));
  EXPECT_EQ(gui.GetStringResource(L"fen", L"BasebaseGUI"), L"points");
  EXPECT_EQ(gui.GetStringResource(L"fen", L"Other"), L"");
}

}  // namespace
}  // namespace Corvane
