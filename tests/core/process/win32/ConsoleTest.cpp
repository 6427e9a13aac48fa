#include <gtest/gtest.h>
#include <windows.h>

#include "process/RunProbe.h"
#include "support/Folders.h"

namespace zek {
namespace {

TEST(Console, SizesColoursAndWritesARealConsole) {
  const test::TempFolder folder;
  std::wstring command = L"cmd /c \"\"" + test::probePath().wstring() + L"\" use-console 2>\"" +
                         (folder / "state").make_preferred().wstring() + L"\"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process));
  constexpr DWORD kPatienceMs = 60'000;
  const bool ended = WaitForSingleObject(process.hProcess, kPatienceMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  EXPECT_TRUE(ended);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(test::readFile(folder / "state"), "200x300 at 7,2 in 14");
}

}  // namespace
}  // namespace zek
