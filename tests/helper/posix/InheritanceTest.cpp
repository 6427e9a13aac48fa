#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ChildProcess.h"
#include "support/Folders.h"

namespace {

using namespace std::chrono_literals;

/// A pipe opened as code outside the project may open one, without close-on-exec.
class InheritablePipe {
 public:
  InheritablePipe() { EXPECT_EQ(pipe(ends_), 0); }
  InheritablePipe(const InheritablePipe&) = delete;
  InheritablePipe& operator=(const InheritablePipe&) = delete;
  ~InheritablePipe() {
    for (const int end : ends_) {
      if (end >= 0) close(end);
    }
  }

  /// Closes the writing end, and tells whether the reading end then sees the pipe end, as it does
  /// unless another process holds a copy of the writing end.
  bool endsWithThisWriter() {
    close(ends_[1]);
    ends_[1] = -1;
    pollfd ready = {ends_[0], POLLIN, 0};
    return poll(&ready, 1, 0) == 1 && (ready.revents & POLLHUP);
  }

 private:
  int ends_[2] = {-1, -1};
};

TEST(ChildProcess, KeepsNoDescriptorButItsOwnAndLetsTheTestEndIt) {
  for (const bool sharing : {false, true}) {
    SCOPED_TRACE(sharing ? "sharing this process's output" : "with a pipe of its own");
    test::TempFolder folder;
    const auto program = folder / "adb";
    std::filesystem::copy_file(SCRIPTED_ADB, program);
    test::writeFile(folder / "script.txt", "wait\t@hang\n");

    InheritablePipe pipe;
    platform::ChildProcess child;
    if (sharing) {
      ASSERT_TRUE(platform::startSharingOutput(program, {L"--hold"}));
    } else {
      child = platform::ChildProcess(program, {L"wait"});
      ASSERT_TRUE(child);
    }
    EXPECT_TRUE(pipe.endsWithThisWriter());

    if (!sharing) {
      EXPECT_FALSE(child.wait(0ms));
      child.terminate();
      EXPECT_TRUE(child.wait(60s));
    }
    test::writeFile(folder / "release", "\n");
  }
}

}  // namespace
