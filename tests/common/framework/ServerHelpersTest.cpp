#include <gmock/gmock.h>

#include <climits>
#include <cwchar>
#include <filesystem>

#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "core_support/ManualSystem.h"
#include "platform/Text.h"
#include "support/Folders.h"
#include "support/Hex.h"
#include "support/Peer.h"
#include "zek/common/framework/CmdPackWrapper.h"
#include "zek/common/framework/CmdVoidData.h"
#include "zek/common/framework/MyServiceSystem.h"
#include "zek/common/framework/Sha1.h"
#include "zek/common/framework/SystemCmdInfo.h"
#include "zek/common/framework/ValueMask.h"
#include "zek/common/framework/ZEKUtility.h"
#include "zek/common/ranking/MatchPack.h"
#include "zek/common/social/AchievementPacks.h"
#include "zek/core/CommandLine.h"

namespace server_helpers_test {

using testing::ElementsAre;

std::string toHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

TEST(ZEKUtility, DigestsAgreeWithPython) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"key", "The quick brown fox jumps over the lazy dog"},
      {std::string(65, 'k'), std::string("zero\0bytes\0inside", 17)},
      {std::string(64, '\xAA'), std::string(1000, 'x')},
      {std::string("\0k", 2), "abc"},
  };
  std::vector<std::string> arguments = {"digests"};
  for (const auto& [key, text] : cases) {
    arguments.push_back(toHex(key));
    arguments.push_back(toHex(text));
  }
  test::Peer python = test::Peer::python("server_figures.py", arguments);
  for (const auto& [key, text] : cases) {
    const std::string mac = CZEKUtility::GetHMACSHA1(key, text);
    EXPECT_EQ(mac.size(), 28u);
    EXPECT_EQ(python.readLine(), CZEKUtility::GetMD5(text) + " " + mac) << toHex(text);
  }
  EXPECT_EQ(python.wait(), 0);
  EXPECT_EQ(CZEKUtility::GetMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(ZEKUtility, HashesFilesAndStreamsAndReportsDigests) {
  namespace digest = zek::digest;
  std::string report;
  digest::reportSha1(digest::sha1("abc"), digest::kReportHex, report);
  EXPECT_EQ(report, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
  report = "sha1: ";
  digest::reportSha1(digest::sha1("abc"), digest::kReportDigit, report);
  EXPECT_EQ(report,
            "sha1: 169 153 62 54 71 6 129 106 186 62 37 113 120 80 194 108 156 208 216 157");
  digest::reportSha1(digest::sha1("abc"), 2, report);
  EXPECT_THAT(report, testing::EndsWith(" 157Error: Unknown report type!"));

  // Two whole blocks and a remainder.
  const test::TempFolder folder;
  std::string bytes;
  for (int i = 0; i < 16005; ++i) bytes += static_cast<char>(i * 7);
  test::writeFile(folder / "data", bytes);
  digest::Sha1Digest found{};
  ASSERT_TRUE(digest::sha1File(platform::fromPath(folder / "data").c_str(), found));
  EXPECT_EQ(found, digest::sha1(bytes));
  EXPECT_FALSE(digest::sha1File(nullptr, found));
  EXPECT_FALSE(digest::sha1File(platform::fromPath(folder / "none").c_str(), found));

  test::writeFile(folder / "text", bytes);
  zek::MD5Context context;
  zek::MD5Init(&context);
  digest::md5Update(&context, std::fopen((folder / "text").string().c_str(), "rb"));
  unsigned char md5[zek::MD5Checksum::kSize];
  zek::MD5Final(md5, &context);
  EXPECT_EQ(toHex(std::string(reinterpret_cast<const char*>(md5), sizeof md5)),
            CZEKUtility::GetMD5(bytes));
}

TEST(ZEKUtility, FindsDashedParametersOnACommandLine) {
  const wchar_t* const line =
      L"server.exe -port=8080 -port=9 -name = x \"-path=C:\\\\a b\" -portable=1 -empty= "
      L"-count=12ab -word=abc host=1 -Host=2";
  const struct {
    const wchar_t* name;
    const wchar_t* text;
    int number;
  } cases[] = {
      {L"port", L"8080", 8080}, {L"name", L"none", -1}, {L"path", L"C:\\\\a b", 0},
      {L"portab", L"none", -1}, {L"empty", L"", -1},    {L"count", L"12ab", 12},
      {L"word", L"abc", 0},     {L"host", L"none", -1}, {L"Host", L"2", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CZEKUtility::ParseParameterStr(line, c.name, L"none"), c.text)
        << platform::toUtf8(c.name);
    EXPECT_EQ(CZEKUtility::ParseParameterInt(line, c.name, -1), c.number)
        << platform::toUtf8(c.name);
  }
  EXPECT_EQ(CZEKUtility::SkipSpace(nullptr), nullptr);
  // Only ASCII white space is passed over.
  EXPECT_STREQ(CZEKUtility::SkipSpace(L" \t\r\n\x3000x"), L"\x3000x");
}

/// Gives the process its current folder and work folder back.
class Folders : public testing::Test {
 protected:
  ~Folders() override {
    std::filesystem::current_path(current_);
    std::wcscpy(CZEKUtility::work_path, workPath_.c_str());
  }

 private:
  const std::filesystem::path current_ = std::filesystem::current_path();
  const std::wstring workPath_ = CZEKUtility::work_path;
};

TEST_F(Folders, KeepATemporaryFolderInUse) {
  const test::TempFolder folder;
  const std::wstring wanted = platform::fromPath(folder / "a" / "b");
  ASSERT_STREQ(CZEKUtility::SetTempPath(wanted.c_str()), wanted.c_str());
  ASSERT_NE(CZEKUtility::tempFile, nullptr);
  const std::filesystem::path probe = platform::toPath(CZEKUtility::tempFileName);
  EXPECT_TRUE(std::filesystem::equivalent(probe.parent_path(), folder / "a" / "b"));
  EXPECT_TRUE(std::filesystem::exists(probe));
  EXPECT_EQ(CZEKUtility::GetTempPathW(), CZEKUtility::tempPath);
  EXPECT_EQ(CZEKUtility::initTempFile, 1);

  // A folder that cannot be made falls back to the work folder's.
  test::writeFile(folder / "file", "");
  const std::wstring blocked = platform::fromPath(folder / "file" / "sub");
  CZEKUtility::SetWorkPath(platform::fromPath(folder.path()).c_str());
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder.path()));
  EXPECT_TRUE(std::filesystem::equivalent(
      platform::toPath(CZEKUtility::SetTempPath(blocked.c_str())), folder / "tmp"));
  EXPECT_FALSE(std::filesystem::exists(probe));
  EXPECT_TRUE(std::filesystem::exists(platform::toPath(CZEKUtility::tempFileName)));

  CZEKUtility::DeleteTempFile();
  EXPECT_EQ(CZEKUtility::tempFile, nullptr);
  EXPECT_EQ(CZEKUtility::initTempFile, 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder / "tmp"));
}

TEST_F(Folders, TakeATemporaryFolderOfAtMost275CharactersOrTheWorkFoldersOwn) {
  const test::TempFolder folder;
  CZEKUtility::SetWorkPath(platform::fromPath(folder.path()).c_str());
  const wchar_t separator = std::filesystem::path::preferred_separator;
  const std::wstring work = CZEKUtility::GetWorkPath();
  EXPECT_EQ(CZEKUtility::SetTempPath(nullptr), work + separator + L"tmp");
  EXPECT_EQ(CZEKUtility::GetTempPathW(), work + separator + L"tmp");

  std::wstring longer = work + separator + std::wstring(100, L'a') + separator;
  longer += std::wstring(300 - longer.size(), L'b');
  ASSERT_EQ(longer.size(), 300U);
  EXPECT_EQ(CZEKUtility::SetTempPath(longer.c_str()), longer.substr(0, 275));
  EXPECT_TRUE(std::filesystem::is_directory(platform::toPath(longer.substr(0, 275))));
  CZEKUtility::DeleteTempFile();
}

TEST_F(Folders, ThatCannotBeEnteredAreLogged) {
  test::LogCapture log;
  const std::wstring before = CZEKUtility::GetWorkPath();
  const test::TempFolder folder;
  const std::wstring missing = platform::fromPath(folder / "missing");
  CZEKUtility::SetWorkPath(missing.c_str());
  EXPECT_EQ(CZEKUtility::GetWorkPath(), before);
  EXPECT_THAT(log.lines(), ElementsAre("error: 不能设置当前目录[" + platform::toUtf8(missing) + "]",
                                       testing::StartsWith("whistle: ")));
}

TEST(ValueMask, MasksAndUnmasksEveryValue) {
  EXPECT_NE(g_ConfuseData(0), 0);
  EXPECT_GT(g_ConfuseData(0), 0);
  for (const int value : {0, 1, -1, INT_MAX, INT_MIN, 123456}) {
    EXPECT_EQ(g_UnConfuseData(g_ConfuseData(value)), value);
    EXPECT_EQ(g_ConfuseData(g_ConfuseData(value)), value);
  }
  EXPECT_EQ(g_DeviceType_TV, L"TVPay");
}

TEST(SystemCmdInfo, ReportsItsFiguresAsPythonReadsThem) {
  test::ManualClock clock;
  SystemCmdInfo info;
  test::Peer fresh = test::Peer::python(
      "server_figures.py", {"report", platform::toUtf8(info.ToJsonString().getBuffer())});
  EXPECT_EQ(fresh.wait(), 0);
  EXPECT_EQ(fresh.output(), "mem 0\ntick 0\nconnect 0\ncount 0\nquery 0\nal 0\nml 0\nd1 0\nd2 0\n");

  info.AddRecvCmd(L"game", 61440);
  info.AddSendCmd(L"game", 2048 * 61);
  info.AddRecvCmd(L"", 10);
  info.AddConnect();
  info.AddConnect();
  info.DelConnect();
  info.SetCmdQuery(1, 4000000000u, -2, 3, 4, 5);
  info.Tick(59000);
  EXPECT_EQ(info.GetSocketRecvSize(L"game"), 0);
  info.Tick(2000);
  EXPECT_EQ(info.GetServerTPSMap().at(L"game").recvRate, 1007u);
  EXPECT_EQ(info.GetSocketRecvSize(L"game"), 1);
  EXPECT_EQ(info.GetSocketSendSize(L"game"), 2);
  EXPECT_EQ(info.GetSocketRecvSize(L"other"), 0);
  EXPECT_EQ(info.GetAllSendSize(), 2);
  EXPECT_EQ(info.GetTickTime(), 30500u);
  EXPECT_GT(info.GetMemeryCost(), 0);
  clock.advance(5500);
  EXPECT_EQ(info.GetRunningSpan(), zek::TimeSpan(5));

  const std::string report = platform::toUtf8(info.ToJsonString().getBuffer());
  test::Peer python = test::Peer::python("server_figures.py", {"report", report});
  EXPECT_EQ(python.wait(), 0);
  EXPECT_EQ(python.output(), "mem " + std::to_string(info.GetMemeryCost()) +
                                 "\ntick 30500\nconnect 1\ncount 1\nquery 4000000000\nal -2\nml "
                                 "3\nd1 4\nd2 5\nUnkown 0 0\ngame 1007 2048\n");

  SystemCmdInfo copy;
  copy.FromJsonString(info.ToJsonString());
  EXPECT_EQ(copy.ToJsonString(), info.ToJsonString());
  copy.FromJsonString(L"not json");
  EXPECT_EQ(copy.ToJsonString(), info.ToJsonString());
}

TEST(SystemCmdInfo, ReadsAReportOfTheWrongShapesAsFarAsItMakesSense) {
  SystemCmdInfo info;
  for (const wchar_t* report :
       {L"5", L"[1,2]", L"\"text\"", L"{\"servertps\":5,\"cmdsop\":[1],\"mem\":\"x\"}",
        L"{\"servertps\":[5,null,{\"socket\":7,\"recvsize\":\"y\"}],\"tick\":{}}"}) {
    info.FromJsonString(report);
  }
  EXPECT_EQ(info.GetMemeryCost(), 0);
  // Only an array lists sockets.
  SystemCmdInfo other;
  other.FromJsonString(L"{\"servertps\":{\"a\":{\"socket\":\"s\",\"recvsize\":3}}}");
  EXPECT_TRUE(other.GetServerTPSMap().empty());
}

/// Hosts declare these without const, and link against them so.
template <class Info>
concept ReportsAsHostsDeclare = requires {
  static_cast<int (Info::*)()>(&Info::GetConnectCount);
  static_cast<int (Info::*)()>(&Info::GetMemeryCost);
  static_cast<unsigned long (Info::*)()>(&Info::GetTickTime);
  static_cast<zek::TimeSpan (Info::*)()>(&Info::GetRunningSpan);
  static_cast<int (Info::*)()>(&Info::GetAllRecvSize);
  static_cast<int (Info::*)()>(&Info::GetAllSendSize);
  static_cast<int (Info::*)(const zek::WideString&)>(&Info::GetSocketRecvSize);
  static_cast<int (Info::*)(const zek::WideString&)>(&Info::GetSocketSendSize);
  static_cast<void (Info::*)(int&, unsigned long&, int&, int&, int&, int&)>(&Info::GetCmdOperation);
  static_cast<const std::map<zek::WideString, typename Info::ServerTPS>& (Info::*)()>(
      &Info::GetServerTPSMap);
  static_cast<zek::WideString (Info::*)()>(&Info::ToJsonString);
};

TEST(SystemCmdInfo, HasTheSignaturesThatHostsLinkAgainst) {
  EXPECT_TRUE(ReportsAsHostsDeclare<SystemCmdInfo>);
}

TEST(SystemCmdInfo, PicksTheSecondLevelTypeOfWrappers) {
  CCmdVoidDataRequest request;
  request.Value1 = 7;
  CCmdMatchPackRequest match;
  match.packType = 9;
  CCmdAchievementPackReply achievement;
  achievement.packType = 11;
  CCmdHead other(0x1013);
  EXPECT_EQ(SystemCmdInfo::GetCmdSecondLevelType(&request), 7);
  EXPECT_EQ(SystemCmdInfo::GetCmdSecondLevelType(&match), 9);
  EXPECT_EQ(SystemCmdInfo::GetCmdSecondLevelType(&achievement), 11);
  EXPECT_EQ(SystemCmdInfo::GetCmdSecondLevelType(&other), 0);
  EXPECT_EQ(SystemCmdInfo::GetCmdSecondLevelType(nullptr), 0);
}

TEST(SystemCmdInfo, TimesCommandsInFlightAndPassesOverANullOne) {
  SystemCmdInfo info;
  const zek::WideString report = info.ToJsonString();
  CCmdMatchPackRequest command;
  info.AddCmd(nullptr);
  info.AddCmd(&command);
  info.EndCmd(nullptr);
  info.EndCmd(&command);
  info.EndCmd(&command);
  info.AddCmd(nullptr);
  EXPECT_EQ(info.ToJsonString(), report);
}

/// Takes the file log's name. The file log of an earlier test, whose plug-in stays loaded, would
/// otherwise be found first, so it stands aside until this one goes.
class Listener final : zek::LogListener {
 public:
  Listener() : standing_aside_(zek::Log::getLogListener(L"FileLog")) {
    zek::Log::removeListener(standing_aside_);
    zek::Log::addListener(this);
  }
  ~Listener() {
    zek::Log::removeListener(this);
    zek::Log::addListener(standing_aside_);
  }
  std::vector<std::wstring> parameters;

 private:
  zek::LogListener* const standing_aside_;

  const wchar_t* getName() override { return L"FileLog"; }
  void setparam(const wchar_t* text) override { parameters.push_back(text); }
  void error(const wchar_t*) override {}
  void warning(const wchar_t*) override {}
  void message(const wchar_t*) override {}
  void debug(const wchar_t*) override {}
  void whistle(const wchar_t*) override {}
};

class Server : public CMyServiceSystem {
 public:
  Server() : CMyServiceSystem(7) {}
  void ServiceOff() override {
    zek::Log::message(L"saving");
    CMyServiceSystem::ServiceOff();
  }
};

TEST(MyServiceSystem, LogsIntoAFolderOfItsOwnUntilItsLastLine) {
  const Listener fileLog;
  test::LogCapture log;
  zek::ServiceSystem::setSystemName(L"Lobby");
  test::ManualSystem<Server> server;
  EXPECT_EQ(server->GetServerType(), 7);
  const zek::Handle<Server> other = new Server;
  EXPECT_NE(server->GetServerId(), other->GetServerId());
  EXPECT_TRUE(server->ServiceOn());
  server.finish();
  EXPECT_THAT(log.messages(), ElementsAre("Service On...", "saving", "Service Off..."));
  const std::wstring expected =
      L"path=" + std::wstring(zek::getAppPath().getBuffer()) + L"log/Lobby/";
  EXPECT_THAT(fileLog.parameters, ElementsAre(expected));
}

}  // namespace server_helpers_test
