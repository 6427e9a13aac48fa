#pragma once

#include <array>

#include "camera/Callbacks.h"
#include "hud/WindowHandle.h"

namespace Corvane {

class FGameBaseBall;

/// The looks of a ball mark. Those of the accuracy mode equal its points.
enum EBallMark : int { BM_Thrown = 1, BM_NotBad = 2, BM_Normal = 4, BM_Best = 8, BM_HomeRun = 9 };

enum ETimingHint : int { TH_BitFast = 1, TH_BitSlow = 2 };

/// The head-up display. Each handle is named after its window, and is empty until `InitHud`.
class FBaseballHud {
 public:
  explicit FBaseballHud(FGameBaseBall& game) : game_(game) {}

  /// Finds the windows in the loaded GUI files, and hides them.
  void InitHud();
  void HideHud();
  void HideEndGame();

  /// Shows the batter's name and record in the main menu, and elsewhere how to stand.
  void ShowIntroBatter(bool show, const FString& level = {}, const FString& name = {},
                       const FString& record = {});
  void ShowAdjustHints(bool show);
  void ShowButtonPrompts();
  void ShowNovicePrompt(const FString& name);
  void HideNovicePrompt();

  void ShowStart(bool show);
  void ShowHomerun(bool show);
  void ShowFinished(bool show);

  void ShowBallMarks(bool show);
  void ResetBallMarks();
  /// `index` counts from 0, and `kind` is an `EBallMark`.
  void SetBallMark(int index, int kind);
  void ShowCatchCount(const FString& left, const FString& caught);
  void ShowAccHitScore(bool show, const FString& text);

  /// The frame that a first hit opens.
  void OpenComboFrame();
  /// The number that joins it with the second hit.
  void ShowHitCombo(const FString& text);
  void UpdateHitCombo(const FString& text);
  void CloseCombo();

  /// The tip that tells the player to get ready, and the one that says to swing.
  void ShowReadyTip();
  void ShowSwingTip();
  void HideSwingTip();
  /// `kind` is an `ETimingHint`.
  void ShowSwingTimingHint(int kind);

  void ShowPitchSpeed(int metresPerSecond);
  void HidePitchSpeed();
  void ShowDistance(bool show);

  FWindowHandle BaseballPanel;
  FWindowHandle IntroBatterFrame, IntroBatterName, bestRecord;
  FWindowHandle ButtonA, WaveButton;
  FWindowHandle AdjustWordContent, AdjustWord, AdjustImageContent, AdjustImage;
  FWindowHandle PowerAccBallPanel;
  /// "Ball1" to "Ball10".
  std::array<FWindowHandle, 10> BallMarks;
  FWindowHandle HitFrame, BallToPitch, CatchBallNum, BallLeft, CatchNum;
  FWindowHandle BallVel, meterPerSec, BallVelType;
  FWindowHandle BallDistanceFrame, BallDistance;
  FWindowHandle EndGameFrame, EndGameMainFrame, EndGameConfirm, HeadPicFrame, HeadPic,
      MainFrameRecord, GameEndTitle, PlayerName, ConfirmTxt;
  FWindowHandle BatterHitFrame, HitContiFrame, BatterHitNum, hitFrameName;
  bool ContiShown = false;
  bool ComboShown = false;
  FWindowHandle AccHitScore;
  FWindowHandle Start, Homerun, Finished;
  FWindowHandle WaveTipFrame, WaveTipImg, WaveTipTxt;
  FString WaveTipText1, WaveTipText2;
  FWindowHandle KillshootTip, TaskFrame, TaskHittedNum, IntroPromptFrame, IntroPromptName, ButtonDA,
      OkArrow, AlphaFrame;
  FWindowHandle BitFastImage, BitSlowImage, ShadowImage;
  FWindowHandle MatchDialog;

  /// Handed to every scene that the game plays.
  ISceneCallback_Baseball SceneCallback;

 private:
  void FindWindows();
  void FindMatchDialog();
  void ShowPitchCounter(bool show);
  void ShowWaveTip(int imageFrame, int textFrame);

  FGameBaseBall& game_;
};

}  // namespace Corvane
