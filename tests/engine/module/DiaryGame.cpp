// A game module that logs whatever the engine does to it.

#include "corvane/Level.h"
#include "corvane/Log.h"
#include "corvane/MiniGame.h"
#include "corvane/Window.h"

namespace Corvane {

class ADiaryActor : public AActor {
 public:
  CORVANE_CLASS(ADiaryActor)

  ~ADiaryActor() override { appLog(L"actor destroyed"); }

  FArchive& Serialize(FArchive& archive) override {
    std::int32_t value = 0;
    AActor::Serialize(archive) << value;
    appLog(L"actor %s reads %d", Tag, value);
    return archive;
  }
  void OnLoaded(FLevel*) override { appLog(L"actor loaded"); }
  void OnTick(float) override { appLog(L"actor tick"); }
};

class WDiaryPanel : public WPanel {
 public:
  CORVANE_CLASS(WDiaryPanel)

  ~WDiaryPanel() override { appLog(L"window destroyed"); }
  void OnTick(float, int) override { appLog(L"window tick"); }
};

CORVANE_DEFINE_CLASS(ADiaryActor, AActor)
CORVANE_DEFINE_CLASS(WDiaryPanel, WPanel)

class FDiaryGame : public FMiniGameCommon {
 public:
  using FMiniGameCommon::FMiniGameCommon;

  ~FDiaryGame() override { appLog(L"game destroyed"); }

  void OnLevelLoaded(FLevel* level) override { appLog(L"level %s loaded", level->GetName()); }
  void OnLevelUnloading(FLevel*) override { appLog(L"level unloading"); }
  void Tick(float) override { appLog(L"game %s tick", GetGameMode()); }

  void OnStart(wchar_t* startString) override {
    FMiniGameCommon::OnStart(startString);
    appLog(L"start %s", startString);
    appGetGUISystem()->LoadGUI(GRoot.GetFileManager()->GetDataRootDir() + L"Diary\\Diary.xui");
  }

  int OnEvent(const FEvent& event) override {
    appLog(L"event %d", event.GetType());
    return 0;
  }
};

}  // namespace Corvane

extern "C" PLATFORM_EXPORT int CreateGame(Corvane::FMiniGameCommon** game,
                                          const wchar_t* startString) {
  *game = new Corvane::FDiaryGame(startString);
  return 1;
}

extern "C" PLATFORM_EXPORT int DestroyGame() {
  delete Corvane::GRoot.GetGame();
  return 1;
}
