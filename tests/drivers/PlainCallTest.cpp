#include "PlainCall.h"

#include <gtest/gtest-spi.h>

namespace test {
namespace {

[[gnu::noinline]] int twiceC(int value) {
  return value * 2;
}

#if defined(_WIN32) && defined(__i386__)
[[gnu::noinline, gnu::stdcall]] int twiceStandard(int value) {
  return value * 2;
}
#endif

// The drivers' exports are called through this check, which must tell the two conventions apart.
TEST(PlainCall, GivesTheResultAndNoticesACalleeThatTakesItsArgumentsOff) {
  EXPECT_EQ(callPlain(&twiceC, 21), 42);
#if defined(_WIN32) && defined(__i386__)
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ(callPlain(reinterpret_cast<int (*)(int)>(&twiceStandard), 21), 42),
      "the function left the stack 4 bytes off");
#else
  GTEST_SKIP() << "Only 32-bit Windows has a second calling convention for plain functions";
#endif
}

}  // namespace
}  // namespace test
