#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core_support/LogCapture.h"
#include "core_support/ManualClock.h"
#include "platform/Environment.h"
#include "platform/Text.h"
#include "support/Peer.h"
#include "support/Sockets.h"
#include "support/Wait.h"
#include "zek/core/ArchiveFactory.h"
#include "zek/core/Config.h"
#include "zek/core/Json.h"
#include "zek/core/JsonValue.h"
#include "zek/net/HttpFile.h"

namespace zek {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A server that gives one scripted answer to each connection, in order, and keeps the requests.
class ScriptedServer {
 public:
  explicit ScriptedServer(std::vector<std::string> answers) : answers_(std::move(answers)) {
    listener_.listen();
    thread_ = std::thread([this] { serve(); });
  }
  ~ScriptedServer() { finish(); }

  std::uint16_t port() const { return listener_.port(); }
  WideString address(const std::string& path) const {
    return WideString(platform::fromUtf8("127.0.0.1:" + std::to_string(port()) + path).c_str());
  }

  /// Waits for every answer to be given, or for nobody to come.
  const std::vector<std::string>& requests() {
    finish();
    return requests_;
  }

 private:
  void serve() {
    for (const std::string& answer : answers_) {
      const platform::net::UniqueSocket client = listener_.accept();
      if (!client) return;
      std::string request;
      while (!request.ends_with("\r\n\r\n")) {
        const std::string byte = test::receiveUpTo(client, 1);
        if (byte.empty()) break;
        request += byte;
      }
      requests_.push_back(request);
      test::sendAll(client, answer);
    }
  }

  void finish() {
    if (thread_.joinable()) thread_.join();
  }

  test::LoopbackPort listener_;
  std::vector<std::string> answers_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

std::string readAll(Archive& archive) {
  std::string bytes;
  char block[1000];
  int count = 0;
  while ((count = archive.read(block, sizeof block)) > 0) bytes.append(block, count);
  EXPECT_EQ(count, 0);
  return bytes;
}

WideString wide(const std::string& text) {
  return WideString(platform::fromUtf8(text).c_str());
}

TEST(NetArchive, SplitsAddresses) {
  const struct {
    const wchar_t* url;
    const wchar_t* host;
    unsigned short port;
    const wchar_t* path;
  } cases[] = {
      {L"h:81/x/y", L"h", 81, L"/x/y"},
      {L"h/x", L"h", 0, L"/x"},
      {L"h:81", L"h", 81, L"h:81"},
      {L"h", L"h", 0, L"h"},
      {L"", L"", 0, L""},
      {L"h:65617/x", L"h", 81, L"/x"},
      {L"h:8a/x", L"h", 8, L"/x"},
  };
  for (const auto& c : cases) {
    WideString host, path;
    unsigned short port = 1;
    NetArchive::analyUrl(c.url, host, port, path);
    EXPECT_EQ(host, c.host) << platform::toUtf8(c.url);
    EXPECT_EQ(port, c.port) << platform::toUtf8(c.url);
    EXPECT_EQ(path, c.path) << platform::toUtf8(c.url);
  }
}

TEST(HttpFile, SendsFourLinesAndReadsAPartialBody) {
  ScriptedServer server({"HTTP/1.1 206 Partial Content\r\nCONTENT-LENGTH:   5\r\n\r\nhello"});
  const Handle<Archive> archive =
      ArchiveFactory::openArchive(L"http://" + server.address("/a.bin?x=1 position=1000"));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->getArchiveSize(), 1005);
  EXPECT_EQ(archive->getPosition(), 1000);
  EXPECT_EQ(archive->available(), 5);
  EXPECT_EQ(archive->setPosition(500), 1000);
  EXPECT_EQ(archive->peek(nullptr, 0), 0);
  EXPECT_EQ(archive->write("x", 1), 0);
  EXPECT_EQ(readAll(*archive), "hello");
  EXPECT_EQ(archive->getPosition(), 1005);
  EXPECT_EQ(archive->available(), 0);
  EXPECT_THAT(server.requests(),
              ElementsAre("GET /a.bin HTTP/1.0\r\nHost: 127.0.0.1:" +
                          std::to_string(server.port()) + "\r\nRange: bytes=1000-\r\n\r\n"));
}

TEST(HttpFile, ReadsWhatEachAnswerAnnounces) {
  const struct {
    std::string answer;
    int position;
    int size;
    int available;
    std::string body;
  } cases[] = {
      {"HTTP/1.0 200 OK\r\nContent-Length:10\r\n\r\n0123456789", 0, 10, 10, "0123456789"},
      // The server ignored the range: the bytes before the start are passed over.
      {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n0123456789", 3, 10, 7, "3456789"},
      // Without a length the body lasts until the connection ends.
      {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nabc", 0, 0, INT_MAX, "abc"},
      // The end of the stream stands for the empty line.
      {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n", 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    ScriptedServer server({c.answer});
    const Handle<HttpFile> file = HttpFile::createInstance();
    ASSERT_TRUE(file->open(server.address("/f"), c.position)) << c.answer;
    EXPECT_EQ(file->getArchiveSize(), c.size) << c.answer;
    EXPECT_EQ(file->available(), c.available) << c.answer;
    EXPECT_EQ(readAll(*file), c.body) << c.answer;
    EXPECT_EQ(file->available(), 0) << c.answer;
  }
}

TEST(HttpFile, AFailedOpenIsLoggedAndLeavesNothingOpen) {
  const struct {
    std::string answer;
    std::string logged;
  } cases[] = {
      {"HTTP/1.0 404 Not Found\r\n\r\n", " : HTTP/1.0 404 Not Found"},
      {"garbage\r\n\r\n", " : garbage"},
      {"HTTP/1.0 200 OK\r\nContent-Length: -3\r\n\r\n", " : Content-Length: -3"},
      {"HTTP/1.0 200 OK\r\nContent-Length: x\r\n\r\n", " : Content-Length: x"},
      {"HTTP/1.0 302 Found\r\nServer: x\r\n\r\n", " : "},
      {"HTTP/1.0 302 Found\r\nLocation: ftp://h/x\r\n\r\n", " : Location: ftp://h/x"},
      {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n01", " : "},
  };
  for (const auto& c : cases) {
    test::LogCapture log;
    ScriptedServer server({c.answer});
    const WideString url = server.address("/f");
    const Handle<HttpFile> file = HttpFile::createInstance();
    // The last case asks for a start that the short body does not reach.
    EXPECT_FALSE(file->open(url, c.answer.ends_with("01") ? 5 : 0)) << c.answer;
    EXPECT_THAT(log.errors(), ElementsAre(platform::toUtf8(url.getBuffer()) + c.logged));
    for (const int result :
         {file->available(), file->read(nullptr, 1), file->getPosition(), file->getArchiveSize(),
          file->peek(nullptr, 1), file->write("x", 1), file->setPosition(0)}) {
      EXPECT_EQ(result, -1) << c.answer;
    }
  }
  EXPECT_FALSE(ArchiveFactory::openArchive(L"http://127.0.0.1:1/f"));
}

TEST(HttpFile, ABodyCutShortFailsInsteadOfEnding) {
  ScriptedServer server({"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc"});
  const Handle<Archive> archive = ArchiveFactory::openArchive(L"http://" + server.address("/f"));
  ASSERT_TRUE(archive);
  char block[20];
  EXPECT_EQ(archive->read(block, sizeof block), 3);
  EXPECT_EQ(archive->read(block, sizeof block), -1);
}

TEST(HttpFile, LineBreaksInTheAddressAreRefusedBeforeConnecting) {
  ScriptedServer server({});
  test::LogCapture log;
  EXPECT_FALSE(ArchiveFactory::openArchive(L"http://" + server.address("/f\r\nX-Evil: 1")));
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(HttpFile, FollowsRedirectsOfEveryForm) {
  ScriptedServer target({"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"});
  const std::string targetAuthority = "127.0.0.1:" + std::to_string(target.port());
  ScriptedServer first({
      "HTTP/1.0 301 Moved\r\nlocation:\t/second\r\n\r\n",
      "HTTP/1.0 302 Found\r\nServer: x\r\nLocation: " + targetAuthority + "/third\r\n\r\n",
  });
  const Handle<HttpFile> file = HttpFile::createInstance();
  file->setAuth(L"ann", L"sesame");
  ASSERT_TRUE(file->open(first.address(""), 0));
  EXPECT_EQ(readAll(*file), "ok");
  EXPECT_EQ(file->getPath(), L"/third");

  const std::string firstHost = "Host: 127.0.0.1:" + std::to_string(first.port()) + "\r\n";
  const std::string credentials = "Authorization: Basic YW5uOnNlc2FtZQ==\r\n";
  EXPECT_THAT(first.requests(), ElementsAre("GET / HTTP/1.0\r\n" + firstHost +
                                                "Range: bytes=0-\r\n" + credentials + "\r\n",
                                            "GET /second HTTP/1.0\r\n" + firstHost +
                                                "Range: bytes=0-\r\n" + credentials + "\r\n"));
  // The credentials are for the first server only.
  EXPECT_THAT(target.requests(), ElementsAre("GET /third HTTP/1.0\r\nHost: " + targetAuthority +
                                             "\r\nRange: bytes=0-\r\n\r\n"));
}

TEST(HttpFile, ARedirectLoopEnds) {
  const std::vector<std::string> loop(HttpFile::kMaxRedirects + 1,
                                      "HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n");
  ScriptedServer server(loop);
  test::LogCapture log;
  EXPECT_FALSE(HttpFile::createInstance()->open(server.address("/again"), 0));
  EXPECT_EQ(server.requests().size(), loop.size());
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr(" : Location: /again")));
}

TEST(HttpFile, AsksAProxyForEachTarget) {
  ScriptedServer proxy({"HTTP/1.0 302 Found\r\nLocation: http://other:81/x\r\n\r\n",
                        "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n"});
  const Handle<HttpFile> file = HttpFile::createInstance();
  file->setProxy(proxy.address(""));
  file->setProxyAuth(L"ann", L"sesame");
  file->setAuth(L"ann", L"");
  EXPECT_EQ(file->getProxyPort(), proxy.port());
  ASSERT_TRUE(file->open(L"h/a.bin", 0));
  const std::string credentials = "Proxy-Authorization: Basic YW5uOnNlc2FtZQ==\r\n";
  EXPECT_THAT(
      proxy.requests(),
      ElementsAre(
          "GET http://h/a.bin HTTP/1.0\r\nHost: h\r\nRange: bytes=0-\r\n" + credentials + "\r\n",
          "GET http://other:81/x HTTP/1.0\r\nHost: other:81\r\nRange: bytes=0-\r\n" + credentials +
              "\r\n"));
}

/// Python's web server on a folder with a JSON document, a settings file and 1 MB of bytes.
class WebServer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < (1 << 20); ++i) big_ += static_cast<char>(i * 7 + i / 251);
    test::writeFile(folder_ / "big.bin", big_);
    test::writeFile(folder_ / "doc.json", R"({"name": "zek", "count": 3})");
    test::writeFile(folder_ / "settings.ini", "[Net]\nport = 8080\n");
    base_ = L"http://127.0.0.1:" + wide(server_.readLine());
  }

  test::TempFolder folder_;
  std::string big_;
  test::Peer server_ = test::Peer::python("web_server.py", {folder_.path().generic_string()});
  WideString base_;
};

TEST_F(WebServer, LoadersReadDocumentsAlsoThroughARedirect) {
  for (const wchar_t* path : {L"/doc.json", L"/redirect/doc.json"}) {
    JsonValue value;
    ASSERT_TRUE(Json::load(value, base_ + path)) << platform::toUtf8(path);
    EXPECT_EQ(value[L"name"].asString(), L"zek");
  }
  EXPECT_EQ(getConfigInteger(base_ + L"/redirect/settings.ini", L"Net", L"port", 0), 8080);
  test::LogCapture log;
  EXPECT_FALSE(ArchiveFactory::openArchive(base_ + L"/missing.json"));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("404")));
}

TEST_F(WebServer, StartsAtAPositionThatTheServerIgnores) {
  const Handle<Archive> archive = ArchiveFactory::openArchive(base_ + L"/big.bin?position=1000");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->getArchiveSize(), 1 << 20);
  EXPECT_EQ(archive->available(), (1 << 20) - 1000);
  EXPECT_TRUE(readAll(*archive) == big_.substr(1000));
}

TEST_F(WebServer, StartsAtAPositionThatNginxServesPartly) {
  test::Peer nginx =
      test::Peer::python("web_proxies.py", {"nginx", folder_.path().generic_string()});
  const WideString base = L"http://127.0.0.1:" + wide(nginx.readLine());
  const Handle<Archive> archive = ArchiveFactory::openArchive(base + L"/big.bin?position=1000");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->getArchiveSize(), 1 << 20);
  EXPECT_EQ(archive->available(), (1 << 20) - 1000);
  EXPECT_TRUE(readAll(*archive) == big_.substr(1000));
}

TEST_F(WebServer, GoesThroughAProxyThatAsksForCredentials) {
  const test::TempFolder state;
  test::Peer proxy = test::Peer::python(
      "web_proxies.py", {"tinyproxy", state.path().generic_string(), "ann", "sesame"});
  const WideString address = L"127.0.0.1:" + wide(proxy.readLine());
  for (const wchar_t* password : {L"sesame", L"wrong"}) {
    test::LogCapture log;
    const Handle<HttpFile> file = HttpFile::createInstance();
    file->setProxy(address);
    file->setProxyAuth(L"ann", password);
    const bool opened = file->open(base_.getSubString(7) + L"/doc.json", 0);
    EXPECT_EQ(opened, password == std::wstring_view(L"sesame"));
    if (opened)
      EXPECT_EQ(readAll(*file), R"({"name": "zek", "count": 3})");
    else
      EXPECT_THAT(log.errors(), ElementsAre(HasSubstr(" 401 ")));
  }
}

/// pyftpdlib on a folder, printing each command that it receives.
class FtpServer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 10000; ++i) file_ += static_cast<char>(i % 253);
    test::writeFile(folder_ / "pub" / "f.bin", file_);
    address_ = L"127.0.0.1:" + wide(server_.readLine());
  }

  /// The commands received up to and including `last`.
  std::vector<std::string> commandsUpTo(const std::string& last) {
    std::vector<std::string> commands;
    while (commands.empty() || commands.back() != last) {
      commands.push_back(server_.readLine());
      if (commands.back().empty()) break;
    }
    return commands;
  }

  test::TempFolder folder_;
  std::string file_;
  test::Peer server_ = test::Peer::python("ftp_server.py", {folder_.path().generic_string()});
  WideString address_;
};

TEST_F(FtpServer, DownloadsAnonymouslyAndAsAUser) {
  const Handle<Archive> archive = ArchiveFactory::openArchive(L"ftp://" + address_ + L"/pub/f.bin");
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->getArchiveSize(), 10000);
  EXPECT_TRUE(readAll(*archive) == file_);
  EXPECT_EQ(archive->available(), 0);
  EXPECT_THAT(commandsUpTo("RETR /pub/f.bin"),
              ElementsAre("USER anonymous", "PASS", "TYPE I", "PASV", "SIZE /pub/f.bin",
                          "RETR /pub/f.bin"));

  const Handle<FtpFile> file = FtpFile::createInstance();
  file->setAuth(L"ann", L"sesame");
  ASSERT_TRUE(file->open(address_ + L"/pub/f.bin", 4096));
  EXPECT_EQ(file->getArchiveSize(), 10000);
  EXPECT_EQ(file->available(), 10000 - 4096);
  EXPECT_TRUE(readAll(*file) == file_.substr(4096));
  file->close();
  EXPECT_THAT(commandsUpTo("QUIT"),
              ElementsAre("USER ann", "PASS sesame", "TYPE I", "PASV", "SIZE /pub/f.bin",
                          "REST 4096", "RETR /pub/f.bin", "QUIT"));
}

TEST_F(FtpServer, AMissingFileLeavesTheArchiveClosed) {
  test::LogCapture log;
  const Handle<FtpFile> file = FtpFile::createInstance();
  EXPECT_FALSE(file->open(address_ + L"/pub/none.bin", 0));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("ftp > 550")));
  for (const int result : {file->available(), file->read(nullptr, 1), file->getPosition(),
                           file->getArchiveSize(), file->peek(nullptr, 1), file->write("x", 1)}) {
    EXPECT_EQ(result, -1);
  }
  EXPECT_FALSE(ArchiveFactory::openArchive(L"ftp://" + address_ + L"/pub/none.bin"));

  const Handle<FtpFile> intruder = FtpFile::createInstance();
  intruder->setAuth(L"ann", L"sesame\r\nDELE /pub/f.bin");
  EXPECT_FALSE(intruder->open(address_ + L"/pub/f.bin", 0));
}

TEST(FtpFile, GivesUpOnAServerThatKeepsSendingItAway) {
  const std::vector<std::string> session = {"220 hi", "230 in", "200 binary", "421 busy"};
  std::vector<std::string> replies;
  for (int connection = 0; connection <= FtpFile::kMaxReconnections; ++connection) {
    replies.insert(replies.end(), session.begin(), session.end());
  }
  test::Peer server = test::Peer::python("ftp_script.py", replies);
  const WideString address = L"127.0.0.1:" + wide(server.readLine()) + L"/f";
  test::LogCapture log;
  EXPECT_FALSE(FtpFile::createInstance()->open(address, 0));
  EXPECT_EQ(server.wait(), 0);
  EXPECT_THAT(log.errors(),
              ElementsAre("FTP timeout -- reconnecting", "FTP timeout -- reconnecting",
                          "FTP timeout -- reconnecting", "ftp > 421 busy"));
}

TEST(FtpFile, RefusesAPassiveAddressOutOfRange) {
  test::Peer server = test::Peer::python("ftp_script.py",
                                         {"220 hi", "331 password", "230 in", "200 binary",
                                          "226 done\n227 Entering Passive Mode (127,0,0,1,256,1)"});
  const WideString address = L"127.0.0.1:" + wide(server.readLine()) + L"/f";
  test::LogCapture log;
  const Handle<FtpFile> file = FtpFile::createInstance();
  EXPECT_FALSE(file->open(address, 0));
  EXPECT_THAT(log.errors(), ElementsAre("ftp > 227 Entering Passive Mode (127,0,0,1,256,1)"));
  EXPECT_EQ(file->available(), -1);
  file->close();
  EXPECT_EQ(server.wait(), 0);
  EXPECT_EQ(server.output().substr(server.output().find('\n') + 1),
            "USER anonymous\nPASS\nTYPE I\nPASV\nQUIT\n");
}

/// Accepts one connection, sends its bytes and then nothing more, and notes when the client has
/// closed the connection.
class StallingServer {
 public:
  explicit StallingServer(std::string bytes,
                          platform::net::SocketAddress at = {platform::net::kLoopbackAddress, 0})
      : listener_(at) {
    listener_.listen();
    thread_ = std::thread([this, bytes = std::move(bytes)] {
      client_ = listener_.accept();
      accepted_ = true;
      test::sendAll(client_, bytes);
      // Whatever the client sends, until it closes.
      while (!test::receiveUpTo(client_, 1).empty()) {
      }
      closed_ = true;
    });
  }
  ~StallingServer() {
    hangUp();
    thread_.join();
  }

  /// Lets a client go that would wait for ever.
  void hangUp() {
    if (accepted_ && !closed_) platform::net::shutdown(client_.get(), 2);
  }

  WideString address(const char* path) const {
    return WideString(platform::fromUtf8("127.0.0.1:" + std::to_string(port()) + path).c_str());
  }
  std::uint16_t port() const { return listener_.port(); }
  bool closed() const { return closed_; }

  /// Whether a client came; one that did not comes now, so that the server can end.
  bool reached() {
    if (accepted_) return true;
    platform::net::UniqueSocket self(platform::net::openTcp());
    EXPECT_EQ(platform::net::connect(self.get(), listener_.address()), 0);
    return false;
  }

 private:
  test::LoopbackPort listener_;
  platform::net::UniqueSocket client_;
  std::thread thread_;
  std::atomic<bool> accepted_ = false;
  std::atomic<bool> closed_ = false;
};

/// Runs `step` on a thread of its own, moving the clock on by the default time-out until it ends.
/// When it does not, the server lets it go.
template <class Step>
auto runPastTimeouts(test::ManualClock& clock, StallingServer& server, Step step) {
  auto result = std::async(std::launch::async, step);
  const bool ended = test::waitUntil(
      [&] {
        clock.advance(30'000);
        return result.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(ended) << "still waiting";
  if (!ended) server.hangUp();
  return result.get();
}

/// The passive reply for a data port on loopback.
std::string passiveReply(std::uint16_t port) {
  return "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
         std::to_string(port % 256) + ")\r\n";
}

TEST(FtpFile, TakesOnlyThePortFromThePassiveAnswer) {
  // A server that names another host could have a service inside the user's network read as the
  // file.
  StallingServer data("hello");
  StallingServer inside("SSH-2.0-internal-only\r\n", {{127, 0, 0, 2}, data.port()});
  StallingServer control("220 hi\r\n230 in\r\n200 binary\r\n227 Entering Passive Mode (127,0,0,2," +
                         std::to_string(data.port() / 256) + "," +
                         std::to_string(data.port() % 256) + ")\r\n213 5\r\n150 sending\r\n");
  const Handle<Archive> archive = ArchiveFactory::openArchive(L"ftp://" + control.address("/f"));
  ASSERT_TRUE(archive);
  char block[5] = {};
  EXPECT_EQ(archive->read(block, sizeof block), 5);
  EXPECT_EQ(std::string(block, 5), "hello");
  EXPECT_TRUE(data.reached());
  EXPECT_FALSE(inside.reached());
}

TEST(NetArchiveTimeout, ASilentServerFailsTheOpenAndIsLetGo) {
  for (const char* scheme : {"http", "ftp"}) {
    test::ManualClock clock;
    test::LogCapture log;
    StallingServer server("");
    const WideString url =
        WideString(platform::fromUtf8(scheme).c_str()) + L"://" + server.address("/f.bin");
    EXPECT_FALSE(runPastTimeouts(clock, server, [&] { return ArchiveFactory::openArchive(url); }))
        << scheme;
    EXPECT_TRUE(test::waitUntil([&] { return server.closed(); }, std::chrono::seconds(10)))
        << scheme;
    EXPECT_THAT(log.errors(),
                testing::Contains(HasSubstr("No answer from 127.0.0.1:" +
                                            std::to_string(server.port()) + " in 30 seconds")))
        << scheme;
  }
}

TEST(NetArchiveTimeout, AServerThatTakesNoConnectionFailsTheConnect) {
  namespace net = platform::net;
  const net::Startup startup;
  // A listener whose queue is full drops what comes next, so that connects wait.
  const net::UniqueSocket listener(net::openTcp());
  ASSERT_EQ(net::bind(listener.get(), {net::kLoopbackAddress, 0}), 0);
  ASSERT_EQ(net::listen(listener.get(), 0), 0);
  net::SocketAddress address;
  ASSERT_EQ(net::localAddress(listener.get(), address), 0);
  std::vector<net::UniqueSocket> queued;
  for (int i = 0; i < 3; ++i) {
    net::UniqueSocket socket(net::openTcp());
    net::setBlocking(socket.get(), false);
    net::connect(socket.get(), address);
    queued.push_back(std::move(socket));
  }

  test::ManualClock clock;
  test::LogCapture log;
  const Handle<SimpleSocket> socket = SimpleSocket::createInstance();
  socket->setTimeout(30);
  auto connecting =
      std::async(std::launch::async, [&] { return socket->connect(L"127.0.0.1", address.port()); });
  const bool ended = test::waitUntil(
      [&] {
        clock.advance(30'000);
        return connecting.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready;
      },
      std::chrono::seconds(10));
  ASSERT_TRUE(ended);
  EXPECT_FALSE(connecting.get());
  EXPECT_TRUE(socket->isInvalid());
  EXPECT_THAT(log.errors(),
              ElementsAre("No answer from 127.0.0.1:" + std::to_string(address.port()) +
                          " in 30 seconds; the connection is closed."));
}

TEST(NetArchiveTimeout, ABodyThatStopsFailsTheReadAndIsLetGo) {
  StallingServer web("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhello");
  StallingServer data("hello");
  StallingServer control("220 hi\r\n230 in\r\n200 binary\r\n" + passiveReply(data.port()) +
                         "213 10\r\n150 sending\r\n");
  const struct {
    WideString url;
    StallingServer& server;
  } cases[] = {{L"http://" + web.address("/f.bin"), web},
               {L"ftp://" + control.address("/f.bin"), data}};
  for (const auto& c : cases) {
    test::ManualClock clock;
    test::LogCapture log;
    const Handle<Archive> archive = ArchiveFactory::openArchive(c.url);
    ASSERT_TRUE(archive);
    char block[10];
    EXPECT_EQ(runPastTimeouts(clock, c.server, [&] { return archive->read(block, sizeof block); }),
              5);
    EXPECT_EQ(std::string(block, 5), "hello");
    EXPECT_EQ(archive->read(block, sizeof block), -1);
    EXPECT_TRUE(test::waitUntil([&] { return c.server.closed(); }, std::chrono::seconds(10)));
    EXPECT_THAT(log.errors(), testing::Contains(HasSubstr("in 30 seconds")));
  }
}

TEST(NetArchiveTimeout, IsASettingInWholeSeconds) {
  StallingServer server("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nhello");
  const auto before = platform::getEnvironment("ZEK_ARCHIVE_TIMEOUT");
  for (const char* malformed : {"", "0", "-1", "1.5", "30s", "86401"}) {
    platform::setEnvironment("ZEK_ARCHIVE_TIMEOUT", malformed);
    test::LogCapture log;
    EXPECT_FALSE(ArchiveFactory::openArchive(L"http://" + server.address("/f.bin"))) << malformed;
    EXPECT_THAT(log.errors(), ElementsAre("ZEK_ARCHIVE_TIMEOUT must be a whole number of seconds "
                                          "from 1 to 86400."))
        << malformed;
  }
  platform::setEnvironment("ZEK_ARCHIVE_TIMEOUT", "5");
  test::ManualClock clock;
  test::LogCapture log;
  const Handle<Archive> archive = ArchiveFactory::openArchive(L"http://" + server.address("/f"));
  platform::setEnvironment("ZEK_ARCHIVE_TIMEOUT", before);
  ASSERT_TRUE(archive);
  char block[10];
  EXPECT_EQ(runPastTimeouts(clock, server, [&] { return archive->read(block, sizeof block); }), 5);
  EXPECT_THAT(log.errors(), testing::Contains(HasSubstr("in 5 seconds")));
}

}  // namespace
}  // namespace zek
