#include "hud/GuidePages.h"

#include "common/Text.h"
#include "game/PlayerInputRecord.h"

namespace Corvane {

void FGuidePages::Open(const FString& gameMode) {
  appGetGUISystem()->LoadGUI(DataFile(L"BaseballGuide.xui"));
  const FWindowHandle power = FWindowHandle::Find(L"WGuideBaseballPowerPanel").Hide();
  const FWindowHandle accuracy = FWindowHandle::Find(L"WGuideBaseballAccuratePanel").Hide();
  const FWindowHandle series = FWindowHandle::Find(L"WGuideBaseballSeriesPanel").Hide();
  panel_ = gameMode == L"0" ? power : gameMode == L"1" ? accuracy : series;
  panel_.Show();
  pages_ = {panel_.Child(L"WGStep1"), panel_.Child(L"WGStep2"), panel_.Child(L"WGStep3")};
  TurnTo(kButtons);
  SetGuideFocus(kStart);
  clicked_ = {};
}

void FGuidePages::Close() {
  for (const FWindowHandle& page : pages_) page.Hide();
  panel_.Hide();
}

void FGuidePages::OnKeyPressed(int key) {
  switch (page_) {
    case kButtons:
      if (key == RK_Confirm) PressGuideButton(focus_);
      if (key == RK_Previous || key == RK_Next) SetGuideFocus(focus_ == kHelp ? kStart : kHelp);
      break;
    case kFirstHelp:
      if (key == RK_Confirm || key == RK_Next) TurnTo(kSecondHelp);
      break;
    case kSecondHelp:
      if (key == RK_Previous) TurnTo(kFirstHelp);
      if (key != RK_Confirm) break;
      TurnTo(kButtons);
      SetGuideFocus(kStart);
      break;
  }
}

bool FGuidePages::Update() {
  if (!clicked_.HasFinished()) return false;
  clicked_ = {};
  if (focus_ == kStart) return true;
  TurnTo(kFirstHelp);
  SetGuideFocus(kHelp);
  return false;
}

void FGuidePages::TurnTo(Page page) {
  page_ = page;
  for (const Page each : {kButtons, kFirstHelp, kSecondHelp}) pages_[each].Show(each == page);
}

void FGuidePages::SetGuideFocus(Button button) {
  focus_ = button;
  for (const Button each : {kHelp, kStart}) {
    const FWindowHandle window = FindButton(each);
    window.Child(L"WPanelNormal").Show(each != button);
    const FWindowHandle selected = window.Child(L"WPanelSelected").Show(each == button);
    if (each != button) continue;
    selected.Child(L"WAnimImageClick").Show().Child(L"WAnimImageShake").Loop(1, 50);
  }
}

void FGuidePages::PressGuideButton(Button button) {
  const FWindowHandle selected = FindButton(button).Child(L"WPanelSelected").Show();
  const FWindowHandle image = selected.Child(L"WAnimImageClick");
  if (image) clicked_ = image.Show().Play(1, 10);
}

FWindowHandle FGuidePages::FindButton(Button button) const {
  return pages_[kButtons].Child(button == kHelp ? L"WPanelHelpBtn" : L"WPanelStartBtn");
}

}  // namespace Corvane
