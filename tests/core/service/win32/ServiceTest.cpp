#include "zek/core/Service.h"

#include <gmock/gmock.h>
#include <windows.h>

#include <random>

#include "platform/Library.h"
#include "platform/Text.h"
#include "support/Folders.h"
#include "support/Wait.h"

namespace zek {
namespace {

using testing::StartsWith;

/// The call's result, and then what it printed.
template <class Call>
std::string outcomeOf(Call call) {
  testing::internal::CaptureStdout();
  const int result = call();
  return std::to_string(result) + " " + testing::internal::GetCapturedStdout();
}

class ServiceTest : public testing::Test {
 protected:
  /// A service does not inherit our search path, so it gets every library beside it. GCC's own
  /// run-time library is named after the way it unwinds: SEH on 64-bit Windows, DWARF on 32-bit.
  ServiceTest() {
    copy_file(platform::programPath().replace_filename(program.filename()), program);
    for (const wchar_t* library : {L"zekcore.dll", L"libstdc++-6.dll", L"libgcc_s_seh-1.dll",
                                   L"libgcc_s_dw2-1.dll", L"libwinpthread-1.dll"}) {
      wchar_t path[MAX_PATH];
      if (GetModuleFileNameW(GetModuleHandleW(library), path, MAX_PATH)) {
        std::filesystem::copy_file(path, folder / library);
      }
    }
  }

  ~ServiceTest() override { CloseServiceHandle(manager); }

  std::string install() {
    return outcomeOf([&] {
      return serviceInstall(0, name.c_str(), name.c_str(), command.c_str(), nullptr, nullptr);
    });
  }

  std::string remove() {
    return outcomeOf([&] { return serviceRemove(name.c_str()); });
  }

  const test::TempFolder folder;
  const std::filesystem::path program = folder / "sample_service.exe";
  const std::wstring name = L"zektest" + std::to_wstring(std::random_device()());
  const std::wstring command = L'"' + absolute(program).make_preferred().wstring() + L"\" " + name +
                               L" \"" + absolute(folder / "may-end").wstring() + L'"';
  const SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
};

TEST_F(ServiceTest, IsInstalledStartedStoppedAndRemoved) {
  EXPECT_EQ(remove(), "0 The service doesn't exist!\n");
  ASSERT_EQ(install(), "1 Service successfully installed.\n");
  EXPECT_EQ(isService(name.c_str()), 1);
  EXPECT_EQ(install(), "0 The service already exists!\nThe current server installed: " +
                           platform::toUtf8(command) + "\n");

  const SC_HANDLE service = OpenServiceW(manager, name.c_str(), SERVICE_ALL_ACCESS);
  SERVICE_STATUS status{};
  const auto reaches = [&](DWORD state) {
    return test::waitUntil(
        [&] { return QueryServiceStatus(service, &status) && status.dwCurrentState == state; });
  };
  EXPECT_TRUE(StartServiceW(service, 0, nullptr)) << GetLastError();
  EXPECT_TRUE(reaches(SERVICE_RUNNING));
  EXPECT_THAT(remove(),
              StartsWith("0 Failed to remove the service because the service is running"));

  EXPECT_TRUE(ControlService(service, SERVICE_CONTROL_STOP, &status));
  EXPECT_TRUE(reaches(SERVICE_STOP_PENDING));
  EXPECT_EQ(status.dwWaitHint, 86'400'000u);
  EXPECT_THAT(remove(), testing::HasSubstr("is in stop pending state!"));

  test::writeFile(folder / "may-end", "");
  EXPECT_TRUE(reaches(SERVICE_STOPPED));
  EXPECT_EQ(status.dwWin32ExitCode, 0u);
  CloseServiceHandle(service);
  EXPECT_EQ(remove(), "1 Service successfully removed.\n");
  EXPECT_TRUE(test::waitUntil([&] { return !isService(name.c_str()); }));
}

TEST(Service, DoesNotRunInAConsoleButStillSetsTheShutdownEvent) {
  EXPECT_EQ(serviceInitialize(L"zektest", nullptr), 0);
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  setShutdownEvent(event);
  stopService();
  setShutdownEvent(nullptr);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  CloseHandle(event);
}

}  // namespace
}  // namespace zek
