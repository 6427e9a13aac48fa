#include <gtest/gtest.h>

#include "process/RunProbe.h"
#include "support/Peer.h"

namespace zek {
namespace {

TEST(Console, SendsControlSequencesOnlyToATerminal) {
  EXPECT_EQ(test::runProbe("use-console").output, "abc7");

  test::Peer terminal({"python3", "-c", "import pty, sys; pty.spawn(sys.argv[1:])",
                       test::probePath().string(), "use-console"});
  terminal.wait();
  EXPECT_EQ(terminal.output(), "\033]0;Atitle\a\033[3;4H\033[93;49mabc7");
}

}  // namespace
}  // namespace zek
