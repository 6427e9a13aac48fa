#include <gmock/gmock.h>

#include <csignal>

#include "core_support/LogCapture.h"
#include "process/RunProbe.h"
#include "support/Peer.h"
#include "zek/core/ServiceSystem.h"

namespace zek {
namespace {

TEST(ServiceSystemSignal, NamesOnlyTheSignalsThatWindowsShares) {
  const struct {
    int signal;
    const char* text;
  } cases[] = {
      {SIGINT, "CTRL+C signal."},         {SIGSEGV, "Illegal storage access."},
      {SIGABRT, "Abnormal termination."}, {SIGTTIN, "Unknown signal."},
      {SIGTTOU, "Unknown signal."},       {SIGHUP, "Unknown signal."},
  };
  test::LogCapture log;
  // Launched, but not to be shut down.
  ServiceSystem::_launch_flag = 2;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    ServiceSystem::signal(c.signal);
    expected.push_back(c.text);
  }
  EXPECT_EQ(log.warnings(), expected);
  ServiceSystem::_launch_flag = 0;
}

TEST(ServiceSystemSignal, AFaultEndsTheProcessWithItsLineWhileTheHeapIsHeld) {
  const struct {
    const char* way;
    int status;
    const char* line;
  } cases[] = {
      {"null", 128 + SIGSEGV, "Illegal storage access.\n"},
      {"abort", 128 + SIGABRT, "Abnormal termination.\n"},
  };
  for (const auto& c : cases) {
    test::Peer probe({"env", "ASAN_OPTIONS=handle_segv=0:detect_leaks=0",
                      "TSAN_OPTIONS=handle_segv=0", test::probePath().string(),
                      "fault-while-heap-held", c.way});
    EXPECT_EQ(probe.wait(), c.status) << c.way;
    EXPECT_THAT(probe.errors(), testing::EndsWith(c.line)) << c.way;
  }
}

}  // namespace
}  // namespace zek
