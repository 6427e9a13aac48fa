#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "platform/Library.h"
#include "support/Sockets.h"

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
  const auto program =
      platform::programPath().replace_filename(platform::programFileName(L"platform_waiter"));
  test::LoopbackPort port;
  port.listen();
  for (int round = 0; round < 4; ++round) {
    std::array<platform::ChildProcess, 2> children;
    // A spin: the standard barrier of MinGW's library can miss its wake-up.
    std::atomic<int> ready = 0;
    std::array<std::thread, 2> starters;
    for (std::size_t i = 0; i < 2; ++i) {
      starters[i] = std::thread([&, i] {
        ++ready;
        while (ready < 2) std::this_thread::yield();
        children[i] =
            platform::ChildProcess(program, {std::to_wstring(port.port()), std::to_wstring(i)});
      });
    }
    for (std::thread& starter : starters) starter.join();
    ASSERT_TRUE(children[0] && children[1]);
    // Each child lives while its connection is open.
    std::array<platform::net::UniqueSocket, 2> lives;
    for (int i = 0; i < 2; ++i) {
      platform::net::UniqueSocket life = port.accept();
      const std::string name = test::receiveUpTo(life, 1);
      ASSERT_TRUE(name == "0" || name == "1") << name;
      lives[name == "1"] = std::move(life);
    }

    // Each round the other one ends first, while its sibling still runs.
    const std::size_t first = round % 2, second = 1 - first;
    lives[first].reset();
    EXPECT_TRUE(children[first].wait(60s));
    EXPECT_TRUE(endsWithin(children[first], 20s)) << "round " << round;
    EXPECT_FALSE(children[second].wait(0ms));
    lives[second].reset();
    EXPECT_TRUE(children[second].wait(60s));
    EXPECT_TRUE(endsWithin(children[second], 20s)) << "round " << round;
  }
}

}  // namespace
