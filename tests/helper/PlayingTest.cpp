#include <gmock/gmock.h>

#include "Desk.h"
#include "Road.h"
#include "standin/SimulatedReceiver.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace {

using namespace test;
using testing::ElementsAre;

/// The port that the motion driver published for the app in the emulator; 0 before.
std::uint16_t publishedPort(const std::filesystem::path& profile) {
  const std::string work =
      readFile(profile / "Downloads" / std::filesystem::path(u8"逍遥安卓下载") /
               "NolviaMotionDriver" / "NolviaWork.xml");
  const std::size_t at = work.find("port=\"");
  return at == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(work.substr(at + 6)));
}

std::vector<std::wstring> trayEvents(const standin::HelperDesk& desk) {
  std::vector<std::wstring> events;
  for (const std::wstring& name : desk.hostEvents()) {
    if (name.starts_with(L"ShowTray")) events.push_back(name);
  }
  return events;
}

TEST(Playing, TellsTheHostOnceOfEachChangeOfTheAppsConnection) {
  standin::SimulatedReceiver receiver;
  Desk desk;
  desk->writeScript(std::string(kCheck) + "\t" + kAppThere + "\n");
  ASSERT_TRUE(reachConnectAdb(*desk));
  ASSERT_TRUE(desk->frames(1.2f));
  ASSERT_EQ(desk->countLog(L"FGameNolviaStatePlaying::Enter"), 1);
  const std::uint16_t port = publishedPort(desk->userFolder().parent_path() / "profile");
  ASSERT_NE(port, 0);

  // The driver opens the receiver on a thread of its own.
  ASSERT_TRUE(waitUntil([&] {
    desk->frames(0.5f);
    return desk->shows(L"playingNoGame");
  }));
  {
    const auto app = connectTo(port);
    ASSERT_TRUE(app);
    ASSERT_TRUE(waitUntil([&] {
      desk->frames(0.5f);
      return desk->shows(L"playing");
    }));
    EXPECT_THAT(trayEvents(*desk), ElementsAre(L"ShowTray-False", L"ShowTray-True"));
  }
  ASSERT_TRUE(waitUntil([&] {
    desk->frames(0.5f);
    return desk->shows(L"playingNoGame");
  }));
  ASSERT_TRUE(desk->frames(2));
  EXPECT_THAT(trayEvents(*desk),
              ElementsAre(L"ShowTray-False", L"ShowTray-True", L"ShowTray-False"));

  // Leaving stops the driver, before the entrance shows.
  ASSERT_TRUE(desk->press(L"close"));
  EXPECT_TRUE(desk->shows(L"entrance"));
  EXPECT_FALSE(connectTo(port));
}

}  // namespace
