#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <thread>

#include "platform/Library.h"
#include "support/Folders.h"

namespace {

using namespace std::chrono_literals;

/// Reads until the pipe ends; false when it is still open after the limit.
bool endsWithin(platform::ChildProcess& child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 64> buffer;
  while (child.read(buffer, 50ms) != platform::ChildProcess::kEnded) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

// A child inherits no pipe but its own, even one that another thread makes for its child at the
// same moment: that would keep the other's output open for as long as this child lives.
TEST(ChildProcess, EachPipeEndsWithItsOwnChildWhenTwoThreadsStartThemAtOnce) {
  const test::TempFolder folder;
  const auto program =
      platform::programPath().replace_filename(platform::programFileName(L"platform_waiter"));
  for (int round = 0; round < 4; ++round) {
    std::array<platform::ChildProcess, 2> children;
    std::array<std::filesystem::path, 2> ends;
    std::barrier together(2);
    std::array<std::thread, 2> starters;
    for (std::size_t i = 0; i < 2; ++i) {
      ends[i] = folder / ("end-" + std::to_string(round) + "-" + std::to_string(i));
      starters[i] = std::thread([&, i] {
        together.arrive_and_wait();
        children[i] = platform::ChildProcess(program, {ends[i].wstring()});
      });
    }
    for (std::thread& starter : starters) starter.join();
    ASSERT_TRUE(children[0] && children[1]);

    // Each round the other one ends first, while its sibling still runs.
    const std::size_t first = round % 2, second = 1 - first;
    test::writeFile(ends[first], "");
    EXPECT_TRUE(children[first].wait(60s));
    EXPECT_TRUE(endsWithin(children[first], 20s)) << "round " << round;
    EXPECT_FALSE(children[second].wait(0ms));
    test::writeFile(ends[second], "");
    EXPECT_TRUE(children[second].wait(60s));
    EXPECT_TRUE(endsWithin(children[second], 20s)) << "round " << round;
  }
}

}  // namespace
