#include "zek/core/ServiceSystem.h"

#include <gmock/gmock.h>

#include <csignal>

#include "core_support/LogCapture.h"
#include "core_support/ManualSystem.h"
#include "process/RunProbe.h"

namespace zek {
namespace {

class ServiceSystemTest : public testing::Test {
 protected:
  ~ServiceSystemTest() override {
    ServiceSystem::_launch_flag = ServiceSystem::_argc = 0;
    ServiceSystem::_argv = nullptr;
    ServiceSystem::_hSystem = nullptr;
  }
};

TEST_F(ServiceSystemTest, FindsArgumentsBehindTheProgramsName) {
  const wchar_t* const arguments[] = {L"port=1", L"port = 2", L"ports=3", L"port=8080", L"port=5"};
  ServiceSystem::_argv = arguments;
  ServiceSystem::_argc = 5;
  EXPECT_STREQ(ServiceSystem::getArguments(L"port", L"none"), L"8080");
  ServiceSystem::_argc = 3;
  EXPECT_STREQ(ServiceSystem::getArguments(L"port", L"none"), L"none");
}

TEST_F(ServiceSystemTest, ASignalIsLoggedAndStopsTheLaunchedSystem) {
  test::LogCapture log;
  ServiceSystem::_launch_flag = 1;
  ServiceSystem::signal(3);

  test::ManualSystem<ServiceSystem> system;
  ServiceSystem::_hSystem = system.get();
  ServiceSystem::_launch_flag = 2;
  ServiceSystem::signal(SIGABRT);
  EXPECT_EQ(system->getState(), System::kRunning);

  ServiceSystem::_launch_flag = 1;
  ServiceSystem::signal(SIGINT);
  EXPECT_EQ(system->getState(), System::kStopped);
  EXPECT_THAT(log.warnings(),
              testing::ElementsAre("Unknown signal.", "Abnormal termination.", "CTRL+C signal."));
}

TEST_F(ServiceSystemTest, AServerEndsInOrderOnATerminationRequest) {
  const test::ProbeResult result = test::runProbe("terminate-server");
  EXPECT_TRUE(result.succeeded) << result.errors;
  EXPECT_EQ(result.output, "Termination request.\nExit\n");
}

}  // namespace
}  // namespace zek
