#include <gmock/gmock.h>

#include <filesystem>

#include "Desk.h"
#include "corvane/Camera.h"
#include "corvane/DownLoadMgr.h"
#include "corvane/GameShare.h"
#include "corvane/Level.h"
#include "corvane/Root.h"
#include "corvane/Window.h"
#include "platform/Text.h"
#include "standin/SimulatedReceiver.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace {

using namespace test;
using standin::ShellOpening;
using testing::ElementsAre;
using testing::Field;

void writeUpdateConfig(const std::filesystem::path& file, const std::string& version,
                       const std::string& url) {
  writeFile(file, "<?xml version=\"1.0\"?>\n<Update><VAZoreve ApkVersion=\"" + version +
                      "\" ApkUrl=\"" + url + "\"/></Update>\n");
}

TEST(Entrance, ShowsTheUpdateNoticeOnlyForALaterVersionOfAsManyParts) {
  struct Case {
    const char* version;
    bool shown;
  };
  // This helper is 1.2.3.
  for (const Case& c :
       {Case{"1.2.10", true}, Case{"1.3.0", true}, Case{"1.2.3", false}, Case{"1.2.2", false},
        Case{"0.9.9", false}, Case{"1.2.3.1", false}, Case{"1..2.4", true}, Case{"1.3", false}}) {
    SCOPED_TRACE(c.version);
    Desk desk;
    writeUpdateConfig(desk->userFolder() / "NolviaHelper" / "update_config.xml", c.version,
                      "https://maker.example/helper.apk");
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    EXPECT_EQ(desk->shows(L"UpdateNotify"), c.shown);
  }
}

TEST(Entrance, IgnoresAnUpdateVersionLongerOrOfMorePartsThanAnyOfItsOwn) {
  // The file comes over plain http. Each case would be a later version than this 1.2.3.
  std::string manyParts = "1.2.10";
  while (manyParts.size() < 2000) manyParts += ".0";
  for (const std::string& version :
       {manyParts, "1.2." + std::string(2000, '0') + "10", std::string("1.2.3.0.0.0.0.0.1")}) {
    SCOPED_TRACE(version.size());
    Desk desk;
    writeUpdateConfig(desk->userFolder() / "NolviaHelper" / "update_config.xml", version,
                      "https://maker.example/helper.apk");
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    EXPECT_FALSE(desk->shows(L"UpdateNotify"));
    EXPECT_EQ(desk->countLog(L"Warning: The update version is ignored"), 1);
  }
}

TEST(Entrance, OpensOnlyAWebAddressForTheUpdate) {
  for (const char* url : {"https://maker.example/helper.apk", "C:\\Windows\\System32\\calc.exe",
                          "file:///bin/sh", "http://x y"}) {
    SCOPED_TRACE(url);
    Desk desk;
    writeUpdateConfig(desk->userFolder() / "NolviaHelper" / "update_config.xml", "9.0.0", url);
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    ASSERT_TRUE(desk->press(L"update_ok"));
    EXPECT_FALSE(desk->shows(L"UpdateNotify"));
    const std::wstring file = platform::fromUtf8(url);
    EXPECT_EQ(desk->desktop.openings().size(), file.starts_with(L"https:") ? 1u : 0u);
  }
}

TEST(Entrance, LogsAMalformedUpdateHostAsAnErrorAndAsksNobody) {
  Desk desk("ftp://x");
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  EXPECT_EQ(desk->countLog(L"Error: ZEK_HELPER_UPDATE_HOST must be an http or https address"), 1);
  EXPECT_TRUE(Corvane::appCreateDownLoadMgr()->IsIdle());
}

TEST(Entrance, DownloadsTheUpdateForTheNextRun) {
  TempFolder site;
  writeUpdateConfig(site / "nolvia_files" / "nolvia_helper" / "update_config.xml", "1.2.10",
                    "https://maker.example/helper.apk");
  Peer server = Peer::python("file_server.py", {site.path().generic_string()});
  const std::string port = server.readLine();
  ASSERT_FALSE(port.empty());
  Desk desk("http://127.0.0.1:" + port);
  for (const bool second : {false, true}) {
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    EXPECT_EQ(desk->shows(L"UpdateNotify"), second);
    ASSERT_TRUE(waitUntil([] { return Corvane::appCreateDownLoadMgr()->IsIdle(); }));
    desk->engine.EndGame();
  }
}

TEST(Entrance, WarnsOfAnUpdateCheckThatFindsNoFileOrNobody) {
  TempFolder emptySite;
  Peer server = Peer::python("file_server.py", {emptySite.path().generic_string()});
  const std::string port = server.readLine();
  ASSERT_FALSE(port.empty());
  const LoopbackPort closed;
  const std::string nobody = std::to_string(closed.port());
  const std::pair<std::string, std::string> cases[] = {
      {"http://127.0.0.1:" + port, "the server answered 'HTTP/1.0 404 File not found'"},
      {"http://127.0.0.1:" + nobody, "no connection: nobody listens"},
  };
  for (const auto& [host, answer] : cases) {
    SCOPED_TRACE(host);
    Desk desk(host);
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    ASSERT_TRUE(waitUntil([] { return Corvane::appCreateDownLoadMgr()->IsIdle(); }));
    const std::wstring warning = L"Warning: Cannot download " + platform::fromUtf8(host) +
                                 L"/nolvia_files/nolvia_helper/update_config.xml: " +
                                 platform::fromUtf8(answer);
    EXPECT_EQ(desk->countLog(warning), 1);
    EXPECT_FALSE(desk->shows(L"UpdateNotify"));
  }
}

TEST(Entrance, StartsTheBaseballGameOnlyWithAReceiver) {
  for (const bool plugged : {false, true}) {
    SCOPED_TRACE(plugged ? "with a receiver" : "without one");
    std::optional<standin::SimulatedReceiver> receiver;
    if (plugged) receiver.emplace();
    Desk desk;
    ASSERT_TRUE(desk->start());
    ASSERT_TRUE(desk->frames(0.1f));
    Corvane::FMiniGameCommon* helper = Corvane::GRoot.GetGame();
    ASSERT_TRUE(desk->press(L"game"));
    EXPECT_EQ(desk->shows(L"NoDeviceError"), !plugged);
    ASSERT_TRUE(desk->frames(0.1f));
    if (!plugged) {
      // The notice is over the entrance, whose state has no use for "close".
      ASSERT_TRUE(desk->press(L"close"));
      EXPECT_FALSE(desk->shows(L"NoDeviceError"));
      EXPECT_TRUE(desk->shows(L"entrance"));
      continue;
    }
    Corvane::FMiniGameCommon* baseball = Corvane::GRoot.GetGame();
    ASSERT_NE(baseball, helper);
    EXPECT_EQ(baseball->GetGameMode(), L"0");
    EXPECT_EQ(Corvane::GRoot.GetWorld()->GetActiveLevel()->GetName(), L"Gyro_Baseball.map");
    const auto* selected = Corvane::appGetGameShare()->GetGameAccount()->GetSelectGame();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->GameId, 6);
    EXPECT_TRUE(Corvane::appGetGameShare()->ShareUILoaded);
    // The helper stays in its entrance underneath.
    desk->engine.EndGame();
    EXPECT_EQ(Corvane::GRoot.GetGame(), helper);
    EXPECT_TRUE(desk->shows(L"entrance"));
  }
}

TEST(Entrance, KeepsEveryKeyReleaseFromTheGame) {
  Desk desk;
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  Corvane::FMiniGameCommon* game = Corvane::GRoot.GetGame();
  Corvane::FControllerEvent key;
  key.Key = 7;
  key.Action = Corvane::KA_Release;
  EXPECT_EQ(game->OnEvent(key), 1);
  key.Action = Corvane::KA_Press;
  EXPECT_EQ(game->OnEvent(key), 0);

  // On a set-up page only the back key leads back.
  ASSERT_TRUE(desk->press(L"emulator"));
  key.Action = Corvane::KA_Release;
  EXPECT_EQ(game->OnEvent(key), 0);
  key.Key = 1;
  EXPECT_EQ(game->OnEvent(key), 1);
  EXPECT_TRUE(desk->shows(L"entrance"));
  EXPECT_FALSE(desk->shows(L"workprocess"));
}

TEST(Entrance, GivesBackNoCameraOfItsOwnWhenTheLevelHasTwo) {
  Desk desk;
  writeFile(desk->userFolder().parent_path() / "data root" / "NolviaHelper" / "Helper.map",
            "<Level><ACamera name=\"camera01\"/><ACamera name=\"camera01\"/></Level>\n");
  ASSERT_TRUE(desk->start());
  const auto& actors = Corvane::GRoot.GetWorld()->GetActiveLevel()->GetLevelActors();
  ASSERT_EQ(actors.Num(), 2);
  Corvane::FViewport& viewport = *Corvane::GRoot.GetViewport();
  EXPECT_EQ(viewport.GetCamera(), actors[1]);

  // The viewport had no camera before the helper's, so it keeps the last one bound.
  Corvane::GRoot.GetGame()->OnShutdown();
  EXPECT_EQ(viewport.GetCamera(), actors[1]);
}

TEST(Entrance, LeadsToThePartnersPage) {
  Desk desk;
  ASSERT_TRUE(desk->start());
  ASSERT_TRUE(desk->frames(0.1f));
  // In front of the level's own camera.
  ASSERT_TRUE(Corvane::GRoot.GetViewport()->GetCamera());
  EXPECT_EQ(Corvane::GRoot.GetViewport()->GetCamera()->GetName(), L"camera01");
  ASSERT_TRUE(desk->press(L"other"));
  EXPECT_EQ(desk->describe(), "more");
  Corvane::FGUISystem& gui = *Corvane::appGetGUISystem();
  Corvane::WWindow* tencent = gui.FindWindowByName(L"btnTencent");
  Corvane::WWindow* netease = gui.FindWindowByName(L"btnNetease");
  EXPECT_EQ(gui.GetFocus(), tencent);
  EXPECT_EQ(gui.FindWindowByName(L"flagTencent")->GetFrame(), 1);
  EXPECT_EQ(gui.FindWindowByName(L"flagNetease")->GetFrame(), 2);

  gui.SetFocus(netease);
  EXPECT_TRUE(gui.FindWindowByName(L"picNetease")->IsShown());
  EXPECT_FALSE(gui.FindWindowByName(L"picTencent")->IsShown());
  EXPECT_EQ(gui.FindWindowByName(L"flagTencent")->GetFrame(), 2);
  netease->Notify(Corvane::GA_MouseEnter);
  EXPECT_EQ(gui.FindWindowByName(L"flagNetease")->GetFrame(), 1);

  ASSERT_TRUE(desk->press(L"close"));
  EXPECT_EQ(desk->describe(), "entrance");

  // The buttons that belong to no page.
  ASSERT_TRUE(desk->press(L"shop"));
  ASSERT_TRUE(desk->press(L"OpenLog"));
  const std::wstring logFolder = platform::fromPath(
      platform::toPath(platform::fromPath(desk->userFolder()) + L"\\NolviaHelper"));
  EXPECT_THAT(desk->desktop.openings(),
              ElementsAre(Field(&ShellOpening::file,
                                std::wstring(L"http://maker.example/p3-files/dual-controller.htm")),
                          Field(&ShellOpening::parameters, logFolder)));
  Corvane::WWindow* image = gui.FindWindowByName(L"img");
  ASSERT_TRUE(desk->press(L"adbLogPanel"));
  EXPECT_TRUE(image->IsShown());
  ASSERT_TRUE(desk->press(L"adbLogPanel"));
  EXPECT_FALSE(image->IsShown());
}

}  // namespace
