#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "support/Peer.h"
#include "support/Sockets.h"

namespace {

using test::Peer;
using testing::HasSubstr;
using testing::Not;

std::string listeningPort(Peer& server) {
  const std::string line = server.readLine();
  EXPECT_THAT(line, testing::MatchesRegex("listening on port [1-9][0-9]*"));
  return line.substr(line.rfind(' ') + 1);
}

TEST(Serve, AnswersItsClientsAndEndsInOrder) {
  Peer server({HOST_PROGRAM, "serve"});
  const std::string port = listeningPort(server);
  for (const char* scenario : {"greet", "damage"}) {
    EXPECT_EQ(Peer::python("command_client.py", {scenario, port}).wait(), 0) << scenario;
  }

  Peer ping({HOST_PROGRAM, "ping", "127.0.0.1:" + port});
  EXPECT_EQ(ping.wait(), 0);
  EXPECT_THAT(ping.output(), HasSubstr("heartbeat answered"));

  Peer second({HOST_PROGRAM, "serve", "--port", port});
  EXPECT_EQ(second.wait(), 1);
  EXPECT_THAT(second.errors(), HasSubstr("cannot listen on port " + port));

  server.signal("TERM");
  EXPECT_EQ(server.wait(), 0);
  EXPECT_THAT(server.errors(), HasSubstr("Data CRC Error!"));
  EXPECT_THAT(server.errors(), HasSubstr("warning: Termination request.\nService Off...\n"));

  EXPECT_THAT(server.errors(), Not(HasSubstr("Unable to load")));
}

TEST(Serve, EndsInOrderOnAnInterruptRightAfterItsFirstLine) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    Peer interrupted({HOST_PROGRAM, "serve"});
    listeningPort(interrupted);
    interrupted.signal("INT");
    EXPECT_EQ(interrupted.wait(), 0);
    EXPECT_THAT(interrupted.errors(), HasSubstr("warning: CTRL+C signal.\nService Off...\n"))
        << "attempt " << attempt;
  }
}

TEST(Serve, LogsToAFileBesideTheProgram) {
  // Every host that runs from this folder appends to the file, so only what this one added counts.
  const auto file = std::filesystem::path(HOST_PROGRAM).parent_path() / "log/zekhost/log.txt";
  const std::size_t before = test::readFile(file).size();
  Peer server({HOST_PROGRAM, "serve"});
  listeningPort(server);
  server.signal("TERM");
  EXPECT_EQ(server.wait(), 0);
  const std::string lines = test::readFile(file);
  EXPECT_THAT(lines.substr(std::min(before, lines.size())),
              HasSubstr("warning: Termination request.\nService Off...\n"));
}

TEST(Host, SaysWhatIsWrong) {
  const test::LoopbackPort closed;
  const struct {
    std::vector<std::string> command;
    int status;
    const char* error;
  } cases[] = {
      {{HOST_PROGRAM, "dance"}, 2, "unknown command 'dance'"},
      {{HOST_PROGRAM, "serve", "--port", "65536"}, 2, "--port"},
      {{HOST_PROGRAM, "baseball", "--mode", "match"}, 2, "the mode must be"},
      {{"env", "MEPSIN_REPORT_KEY=xyz", HOST_PROGRAM, "baseball"}, 1, "did not open the receiver"},
      {{HOST_PROGRAM, "ping", "nowhere"}, 2, "is not HOST:PORT"},
      {{HOST_PROGRAM, "ping", "127.0.0.1:" + std::to_string(closed.port())}, 1, "cannot connect"},
      {{"env", "ZEK_SCRAMBLER_KEY=xyz", HOST_PROGRAM, "serve"}, 1, "ZEK_SCRAMBLER_KEY"},
      {{"env", "ZEK_COMMAND_PACKET_LIMIT=10M", HOST_PROGRAM, "serve"},
       1,
       "ZEK_COMMAND_PACKET_LIMIT"},
      {{"env", "ZEK_COMMAND_IDLE_SECONDS=0", HOST_PROGRAM, "serve"}, 1, "ZEK_COMMAND_IDLE_SECONDS"},
      {{"env", "ZEK_COMMAND_BUFFER_MEMORY=64M", HOST_PROGRAM, "serve"},
       1,
       "ZEK_COMMAND_BUFFER_MEMORY"},
      {{"env", "ZEK_COMMAND_BUFFER_DISK=-1", HOST_PROGRAM, "serve"}, 1, "ZEK_COMMAND_BUFFER_DISK"},
      {{HOST_PROGRAM, "ping", "[::1]:1"}, 2, "IPv4 only"},
      {{HOST_PROGRAM, "--seed", "1", "--seed", "2"}, 2, "--seed is given more than once"},
      {{"env", "ZEK_HELPER_UPDATE_HOST=ftp://x", HOST_PROGRAM, "helper"},
       1,
       "ZEK_HELPER_UPDATE_HOST must be an http or https address, not 'ftp://x'"},
      {{"env", "ZEK_HELPER_MAKER_SITE=not-a-url", HOST_PROGRAM, "helper"},
       1,
       "ZEK_HELPER_MAKER_SITE"},
      {{"env", "ZEK_HELPER_EMULATOR_SITE=javascript:alert(1)", HOST_PROGRAM, "helper"},
       1,
       "ZEK_HELPER_EMULATOR_SITE"},
      {{"bash", "-c", "exec -a scripts/run " HOST_PROGRAM " dance"},
       2,
       "scripts/run: unknown command 'dance'\nTry 'scripts/run --help'."},
  };
  for (const auto& [command, status, error] : cases) {
    Peer host(command);
    EXPECT_EQ(host.wait(), status) << error;
    EXPECT_THAT(host.errors(), HasSubstr(error));
  }
}

TEST(Host, SaysWhatIsWrongWithAScramblerKeyWithoutShowingIt) {
  const struct {
    const char* key;
    const char* problem;
  } cases[] = {
      {"5A17C3E", "but it has 7 characters"},
      {"", "but it has 0 characters"},
      {"5A17C3E9\n", "but it has 9 characters"},
      {"5A17C\xc3\xa9"
       "E9",
       "but its character 6 is not a hexadecimal digit"},
      {"0x17C3E9", "but its character 2 is not a hexadecimal digit"},
      {"00000000", "but all of them are 0"},
  };
  for (const auto& [key, problem] : cases) {
    const std::string setting = std::string("ZEK_SCRAMBLER_KEY=") + key;
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"env", setting, HOST_PROGRAM, "serve"},
          std::vector<std::string>{"env", setting, HOST_PROGRAM, "ping", "127.0.0.1:1"}}) {
      Peer host(command);
      EXPECT_EQ(host.wait(), 1) << key;
      EXPECT_THAT(host.errors(), HasSubstr(problem));
      if (*key) {
        EXPECT_THAT(host.errors(), Not(HasSubstr(key)));
      }
    }
  }
}

}  // namespace
