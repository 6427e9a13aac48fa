#include "hud/BaseballHud.h"

#include <iterator>

#include "common/Sounds.h"
#include "common/Text.h"
#include "game/GameBaseBall.h"

namespace Corvane {
namespace {

struct NamedWindow {
  FWindowHandle FBaseballHud::*Member;
  const wchar_t* Name;
};

// clang-format off
#define WINDOW(name) {&FBaseballHud::name, L"" #name}
constexpr NamedWindow kWindows[] = {
    WINDOW(BaseballPanel), WINDOW(Start), WINDOW(Finished), WINDOW(Homerun),
    WINDOW(BallDistanceFrame), WINDOW(BallDistance),
    WINDOW(IntroBatterFrame), WINDOW(IntroBatterName), WINDOW(bestRecord),
    WINDOW(ButtonA), WINDOW(WaveButton),
    WINDOW(AdjustWord), WINDOW(AdjustWordContent), WINDOW(AdjustImage), WINDOW(AdjustImageContent),
    WINDOW(PowerAccBallPanel),
    WINDOW(HitFrame), WINDOW(BallToPitch), WINDOW(CatchBallNum), WINDOW(CatchNum), WINDOW(BallLeft),
    WINDOW(BallVel), WINDOW(meterPerSec), WINDOW(BallVelType),
    WINDOW(EndGameFrame), WINDOW(EndGameMainFrame), WINDOW(EndGameConfirm),
    WINDOW(HeadPicFrame), WINDOW(HeadPic), WINDOW(MainFrameRecord),
    WINDOW(GameEndTitle), WINDOW(PlayerName), WINDOW(ConfirmTxt),
    WINDOW(BatterHitFrame), WINDOW(HitContiFrame), WINDOW(BatterHitNum), WINDOW(hitFrameName),
    WINDOW(AccHitScore), WINDOW(WaveTipFrame), WINDOW(WaveTipImg), WINDOW(WaveTipTxt),
    WINDOW(KillshootTip), WINDOW(TaskFrame), WINDOW(TaskHittedNum),
    WINDOW(IntroPromptFrame), WINDOW(IntroPromptName), WINDOW(ButtonDA), WINDOW(OkArrow),
    WINDOW(AlphaFrame), WINDOW(BitFastImage), WINDOW(BitSlowImage), WINDOW(ShadowImage),
};
#undef WINDOW
// clang-format on

struct MarkFrames {
  EBallMark Kind;
  int First, Last;
};

constexpr MarkFrames kMarkFrames[] = {{BM_Thrown, 1, 17},
                                      {BM_HomeRun, 20, 32},
                                      {BM_NotBad, 35, 44},
                                      {BM_Normal, 47, 56},
                                      {BM_Best, 60, 69}};

void Announce(const FWindowHandle& image, bool show, const wchar_t* sound) {
  image.Show(show);
  if (!show) return;
  Sound::Play(sound);
  image.PlayFrom(1, 40);
}

}  // namespace

void FBaseballHud::InitHud() {
  FindWindows();
  WaveTipText1 = LocalText(L"waveTip1");
  WaveTipText2 = LocalText(L"waveTip2");
  FindMatchDialog();
  HideHud();
  AlphaFrame.Hide();
}

void FBaseballHud::FindWindows() {
  for (const NamedWindow& window : kWindows)
    this->*window.Member = FWindowHandle::Find(window.Name);
  int number = 0;
  for (FWindowHandle& mark : BallMarks) mark = FWindowHandle::Find(L"Ball" + NumberText(++number));
}

void FBaseballHud::FindMatchDialog() {
  constexpr auto kName = L"WBS4MatchDialog";
  MatchDialog = FWindowHandle::Find(kName);
  if (MatchDialog) return;
  appGetGUISystem()->LoadGUI(DataFile(L"BS4MatchGUI.xui"));
  MatchDialog = FWindowHandle::Find(kName);
  if (MatchDialog) MatchDialog.Get()->OnLoaded();
}

void FBaseballHud::HideHud() {
  ShowIntroBatter(false);
  HideNovicePrompt();
  ShowBallMarks(false);
  ShowStart(false);
  ShowHomerun(false);
  ShowFinished(false);
  HidePitchSpeed();
  ShowDistance(false);
  ShowPitchCounter(false);
  HideEndGame();
  HideSwingTip();
  ShowWindows(false, BatterHitFrame, HitContiFrame, BatterHitNum, hitFrameName, AccHitScore);
  ContiShown = ComboShown = false;
}

void FBaseballHud::HideEndGame() {
  ShowWindows(false, EndGameFrame, EndGameMainFrame, EndGameConfirm, HeadPicFrame, HeadPic,
              MainFrameRecord, GameEndTitle, PlayerName, ConfirmTxt);
}

void FBaseballHud::ShowIntroBatter(bool show, const FString& /*level*/, const FString& name,
                                   const FString& record) {
  if (show && game_.StateId == GS_MainMenu) {
    ShowButtonPrompts();
    IntroBatterFrame.Show();
    IntroBatterName.Show().SetText(name);
    bestRecord.Show().SetText(LocalText(L"record") + record);
    return;
  }
  ShowAdjustHints(show);
  ShowWindows(false, ButtonA, WaveButton, IntroBatterFrame, IntroBatterName, bestRecord);
  if (show) return;
  ButtonA.Stop();
  WaveButton.Stop();
  game_.IntroductionClosed = true;
}

void FBaseballHud::ShowAdjustHints(bool show) {
  ShowWindows(show, AdjustWordContent, AdjustWord, AdjustImageContent, AdjustImage);
}

void FBaseballHud::ShowButtonPrompts() {
  ButtonA.Show().Loop(1, 60);
  WaveButton.Show().Loop(1, 60);
}

void FBaseballHud::ShowNovicePrompt(const FString& name) {
  IntroPromptFrame.Show();
  IntroPromptName.SetText(name);
  OkArrow.Loop(1, 40);
}

void FBaseballHud::HideNovicePrompt() {
  OkArrow.Stop();
  IntroPromptFrame.Hide();
}

void FBaseballHud::ShowStart(bool show) {
  Announce(Start, show, Sound::kStart);
}

void FBaseballHud::ShowHomerun(bool show) {
  Announce(Homerun.Stop(), show, Sound::kHomeRun);
}

void FBaseballHud::ShowFinished(bool show) {
  Announce(Finished, show, Sound::kFinish);
}

void FBaseballHud::ShowBallMarks(bool show) {
  PowerAccBallPanel.Show(show);
  for (const FWindowHandle& mark : BallMarks) mark.Show(show).GotoFrame(1);
}

void FBaseballHud::ResetBallMarks() {
  for (const FWindowHandle& mark : BallMarks) mark.GotoFrame(1);
  CatchNum.SetText(L"0");
  BallLeft.SetText(L"30");
}

void FBaseballHud::SetBallMark(int index, int kind) {
  if (index < 0 || index >= std::ssize(BallMarks)) return;
  for (const MarkFrames& frames : kMarkFrames) {
    if (frames.Kind == kind) BallMarks[index].PlayFrom(frames.First, frames.Last);
  }
}

void FBaseballHud::ShowPitchCounter(bool show) {
  ShowWindows(show, HitFrame, BallToPitch, CatchBallNum, CatchNum, BallLeft);
}

void FBaseballHud::ShowCatchCount(const FString& left, const FString& caught) {
  ShowPitchCounter(true);
  CatchNum.SetText(caught);
  BallLeft.SetText(left);
}

void FBaseballHud::ShowAccHitScore(bool show, const FString& text) {
  AccHitScore.Show(show);
  if (show) AccHitScore.SetText(text).Play(1, 45);
}

void FBaseballHud::OpenComboFrame() {
  if (ContiShown) return;
  ContiShown = true;
  HitContiFrame.Show().Play(1, 10);
  hitFrameName.Show().Play(1, 10);
}

void FBaseballHud::ShowHitCombo(const FString& text) {
  ComboShown = true;
  BatterHitFrame.Show().Loop(1, 23);
  BatterHitNum.Show();
  UpdateHitCombo(text);
}

void FBaseballHud::UpdateHitCombo(const FString& text) {
  BatterHitNum.SetText(text).PlayFrom(1, 10);
}

void FBaseballHud::CloseCombo() {
  if (ContiShown) {
    hitFrameName.Play(10, 20);
    HitContiFrame.Play(10, 20);
  }
  if (ComboShown) {
    BatterHitFrame.Play(23, 33);
    BatterHitNum.Play(10, 20);
  }
  ContiShown = ComboShown = false;
}

void FBaseballHud::ShowWaveTip(int imageFrame, int textFrame) {
  WaveTipFrame.Show();
  WaveTipImg.Show().GotoFrame(imageFrame);
  WaveTipTxt.Show().GotoFrame(textFrame);
}

void FBaseballHud::ShowReadyTip() {
  ShowWaveTip(1, 1);
}

void FBaseballHud::ShowSwingTip() {
  ShowWaveTip(30, 2);
}

void FBaseballHud::HideSwingTip() {
  ShowWindows(false, WaveTipFrame, WaveTipImg, WaveTipTxt);
}

void FBaseballHud::ShowSwingTimingHint(int kind) {
  if (kind != TH_BitFast && kind != TH_BitSlow) return;
  const bool fast = kind == TH_BitFast;
  (fast ? BitSlowImage : BitFastImage).Hide().Stop();
  (fast ? BitFastImage : BitSlowImage).Show().Play(1, 60);
  ShadowImage.Show().Play(1, 60);
}

void FBaseballHud::ShowPitchSpeed(int metresPerSecond) {
  BallVel.Show().SetText(NumberText(metresPerSecond));
  BallVelType.Show().SetText({});
  meterPerSec.Show().SetText(L"m/s");
}

void FBaseballHud::HidePitchSpeed() {
  ShowWindows(false, BallVel, BallVelType, meterPerSec);
}

void FBaseballHud::ShowDistance(bool show) {
  ShowWindows(show, BallDistanceFrame, BallDistance);
}

}  // namespace Corvane
