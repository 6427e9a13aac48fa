#include <gmock/gmock.h>

#include "PlainCall.h"
#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/Library.h"
#include "platform/Text.h"
#include "standin/SimulatedReceiver.h"
#include "support/Folders.h"
#include "support/Hex.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace test {
namespace {

namespace net = platform::net;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

enum Status { kRunning, kNoReceiver, kNoClient };

/// The relay, loaded for the rest of the process as the helper loads it.
struct Relay {
  PlainFunction<void()> start;
  PlainFunction<void()> stop;
  PlainFunction<int()> status;

  static const Relay& get() {
    static const Relay relay = [] {
      platform::Library library(L"nolviamotion");
      EXPECT_TRUE(library) << library.error();
      library.keepLoaded();
      return Relay{library.find<void()>("appStartNolviaMotionDriver"),
                   library.find<void()>("appStopNolviaMotionDriver"),
                   library.find<int()>("appGetNolviaMotionDriverError")};
    }();
    return relay;
  }
};

/// The file's elements as Python's XML parser sees them: "Root(Child[key=value] Other)".
std::string outlineOf(const std::filesystem::path& file) {
  const std::u8string name = file.generic_u8string();
  return Peer::python("xml_outline.py", {std::string(name.begin(), name.end())}).readLine();
}

class MotionRelay : public testing::Test {
 protected:
  MotionRelay() {
    platform::setEnvironment("USERPROFILE", profile_.path().string());
    // Held here, or by someone else; either way the relay must go elsewhere.
    net::bind(usual_.get(), {net::kLoopbackAddress, 54321});
    net::listen(usual_.get(), 1);
  }
  ~MotionRelay() override {
    relay().stop();
    platform::setEnvironment("USERPROFILE", std::nullopt);
  }

  static const Relay& relay() { return Relay::get(); }

  std::filesystem::path workFile() const {
    return profile_ / "Downloads" / u8"逍遥安卓下载" / "NolviaMotionDriver" / "NolviaWork.xml";
  }

  /// Reads the port back as an outside program would.
  std::uint16_t publishedPort() const {
    const std::string outline = outlineOf(workFile());
    const std::size_t place = outline.find("mepsin[port=");
    return place == outline.npos
               ? 0
               : static_cast<std::uint16_t>(std::stoi(outline.substr(place + 12)));
  }

  net::UniqueSocket connect() const {
    net::UniqueSocket client = connectTo(publishedPort());
    EXPECT_TRUE(client);
    return client;
  }

  TempFolder profile_;
  net::Startup sockets_;
  net::UniqueSocket usual_{net::openTcp()};
};

TEST_F(MotionRelay, RelaysBetweenTheReceiverAndItsClients) {
  standin::SimulatedReceiver receiver(3);
  writeFile(workFile(),
            "<?xml version='1.0'?><Root><Other keep='1'/><mepsin port='1'><old/></mepsin></Root>");
  relay().start();
  EXPECT_THAT(outlineOf(workFile()),
              AllOf(StartsWith("Root(Other[keep=1] mepsin[port="), EndsWith("])")));
  const std::uint16_t port = publishedPort();
  EXPECT_GE(port, 20000);
  EXPECT_LE(port, 65528);
  EXPECT_NE(port, 54321);
  ASSERT_TRUE(waitUntil([&] { return relay().status() == kNoClient; }));

  const net::UniqueSocket older = connect();
  ASSERT_TRUE(waitUntil([&] { return relay().status() == kRunning; }));
  net::UniqueSocket newer = connect();
  // Once its bytes arrive, the newer one is in.
  ASSERT_TRUE(sendAll(newer, "new"));
  ASSERT_TRUE(waitUntil([&] { return !receiver.written().empty(); }));
  EXPECT_THAT(receiver.takeWritten(), ElementsAre(standin::Report{0, 'n', 'e', 'w'}));

  // hidapi leaves out the receiver's report id 0.
  const standin::Report report = receiver.reportOf({});
  receiver.send(report);
  const std::string expected(report.begin() + 1, report.end());
  EXPECT_EQ(receiveUpTo(older, 32), expected);
  EXPECT_EQ(receiveUpTo(newer, 32), expected);

  ASSERT_TRUE(sendAll(older, "old"));
  ASSERT_TRUE(sendAll(newer, "end"));
  ASSERT_TRUE(waitUntil([&] { return !receiver.written().empty(); }));
  EXPECT_THAT(receiver.takeWritten(), ElementsAre(standin::Report{0, 'e', 'n', 'd'}));

  // Once the newer one has gone, the older one is heard.
  newer.reset();
  ASSERT_TRUE(waitUntil([&] { return sendAll(older, "one") && !receiver.written().empty(); }));
  const standin::Report first = receiver.written().front();
  EXPECT_EQ(std::string(first.begin(), first.begin() + 4), std::string("\0one", 4));

  relay().stop();
  EXPECT_EQ(relay().status(), kNoReceiver);
  EXPECT_EQ(receiver.openHandles(), 0);
  EXPECT_EQ(receiveUpTo(older, 1), "") << "the clients are let go";

  // A second run works as the first.
  relay().start();
  const net::UniqueSocket again = connect();
  ASSERT_TRUE(waitUntil([&] { return relay().status() == kRunning; }));
}

TEST_F(MotionRelay, TellsItsClientsWhileTheReceiverIsGone) {
  EXPECT_EQ(relay().status(), kNoReceiver) << "before it starts";
  relay().start();
  const net::UniqueSocket client = connect();
  const std::string errorBlock = "\xCC" + std::string(30, '\0') + "\xCC";
  EXPECT_EQ(receiveUpTo(client, 32), errorBlock);
  EXPECT_EQ(relay().status(), kNoReceiver);

  standin::SimulatedReceiver receiver(2);
  ASSERT_TRUE(waitUntil([&] { return relay().status() == kRunning; }));
  receiver.unplug();
  EXPECT_EQ(receiveUpTo(client, 32), errorBlock);
  EXPECT_EQ(relay().status(), kNoReceiver);

  receiver.plug();
  ASSERT_TRUE(waitUntil([&] { return relay().status() == kRunning; }));
  const standin::Report report = receiver.reportOf({});
  receiver.send(report);
  std::string received = errorBlock;
  while (received == errorBlock) received = receiveUpTo(client, 32);
  EXPECT_EQ(received, std::string(report.begin() + 1, report.end()));
}

/// A folder below `base` whose path has `units` UTF-16 units. Only the names are made up.
std::filesystem::path pathOfLength(std::filesystem::path base, std::size_t units) {
  constexpr std::size_t kLongestName = 200;
  for (std::size_t length = platform::fromPath(base).size(); length < units;) {
    const std::size_t room = units - length - 1;
    // Leave no room that a separator would fill alone.
    const std::size_t name = room > kLongestName && room - kLongestName < 2
                                 ? kLongestName / 2
                                 : std::min(room, kLongestName);
    base /= std::string(name, 'p');
    length += name + 1;
  }
  return base;
}

TEST_F(MotionRelay, NamesTheWorkFolderAsTheSystemDoesAndCutsItLikeAWindowsBuffer) {
  testing::internal::CaptureStdout();
  relay().start();
  relay().stop();
  const std::filesystem::path folder =
      std::filesystem::path(workFile().parent_path() / "").make_preferred();
  const std::u8string printed = folder.u8string();
  EXPECT_THAT(testing::internal::GetCapturedStdout(),
              HasSubstr("UserWindowsDir = " + std::string(printed.begin(), printed.end()) + " \n"));

  // What follows the profile has 37 units: the 259th falls in "NolviaMotionDriver".
  const std::filesystem::path deep = pathOfLength(profile_.path(), 259 + 11 - 37);
  const std::filesystem::path downloads = deep / "Downloads" / u8"逍遥安卓下载";
  platform::setEnvironment("USERPROFILE", deep.string());
  relay().start();
  relay().stop();
  EXPECT_TRUE(is_directory(downloads / "NolviaMo"));
  EXPECT_FALSE(exists(downloads / "NolviaMotionDriver"));

  // A folder that is there already may be longer, but the file's name is cut to 511 bytes of the
  // ANSI code page, here in front of ".xml".
  const std::size_t emulatorBytes = platform::toCodePage(0, L"逍遥安卓下载").size();
  const std::filesystem::path deeper = pathOfLength(profile_.path(), 515 - 14 - 31 - emulatorBytes);
  const std::filesystem::path existing =
      deeper / "Downloads" / u8"逍遥安卓下载" / "NolviaMotionDriver";
  create_directories(existing);
  platform::setEnvironment("USERPROFILE", deeper.string());
  relay().start();
  relay().stop();
  EXPECT_FALSE(exists(existing / "NolviaWork.xml"));
  EXPECT_THAT(outlineOf(existing / "NolviaWork"), StartsWith("Root(mepsin[port="));
}

}  // namespace
}  // namespace test
