#include "zek/core/Service.h"

#include <gtest/gtest.h>

#include "zek/core/WindowsHook.h"

namespace zek {
namespace {

TEST(Service, IsUnavailableOnLinuxAsAreTheHooks) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(serviceInstall(1, L"zek", L"zek", L"/bin/true", nullptr, nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "There is a problem for to open the Service Control Dictionary!\n");
  EXPECT_EQ(isService(L"zek"), 0);
  EXPECT_EQ(serviceInitialize(L"zek", nullptr), 0);
  EXPECT_FALSE(setUpWindowsHook());
}

}  // namespace
}  // namespace zek
