#include "Fixtures.h"
#include "corvane/DownLoadMgr.h"
#include "support/Sockets.h"
#include "support/Wait.h"

namespace Corvane {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Download : public testing::Test {
 protected:
  std::string authority() const { return server.address().toString(); }

  void start(const std::string& url) { downloads->Download(url.c_str(), file.string().c_str()); }

  void finish() {
    ASSERT_TRUE(test::waitUntil([&] { return downloads->IsIdle(); }));
  }

  void serve(std::string_view answer) {
    start("http://" + authority() + "/files/update.xml");
    const std::string request =
        "GET /files/update.xml HTTP/1.0\r\nHost: " + authority() + "\r\n\r\n";
    auto client = server.accept();
    EXPECT_EQ(test::receiveUpTo(client, request.size()), request);
    test::sendAll(client, answer);
    client.reset();
    finish();
  }

  test::TempFolder folder;
  const std::filesystem::path file = folder / "new/update.xml";
  test::LoopbackPort server;
  LogLines log;
  std::optional<FDownLoadMgr> downloads{std::in_place};
};

TEST_F(Download, OnlyAWholeAnswerReplacesTheFile) {
  server.listen();
  const std::string body(100'000, 'x');
  serve("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + body);
  for (const char* answer :
       {"HTTP/1.0 404 Not Found\r\n\r\nsorry", "HTTP/1.1 200 OK\r\ncontent-length: 9\r\n\r\nhalf",
        "HTTP/1.\r\n\r\n", ""}) {
    serve(answer);
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("/files/update.xml"))) << answer;
  }
  EXPECT_TRUE(test::readFile(file) == body);
  serve("HTTP/1.0 200 OK\r\n\r\nno length");
  EXPECT_EQ(test::readFile(file), "no length");
}

TEST_F(Download, AnAddressThatLeadsNowhereIsLogged) {
  const std::pair<std::string, const char*> cases[] = {
      {"http://" + authority(), "no connection"},
      {"ftp://127.0.0.1/", "not an http address"},
      {"http://127.0.0.1/a\r\nb", "not an http address"},
      {"http:///a", "no host"},
      {"http://127.0.0.1:70000/", "bad port"}};
  for (const auto& [url, problem] : cases) {
    start(url);
    finish();
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr(problem)));
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Download, ASilentServerDoesNotHoldUpTheEnd) {
  server.listen();
  start("http://" + authority());
  const auto client = server.accept();
  downloads.reset();
  EXPECT_THAT(log.take(), ElementsAre(HasSubstr("cancelled")));
}

}  // namespace
}  // namespace Corvane
