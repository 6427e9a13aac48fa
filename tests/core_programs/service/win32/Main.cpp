// A service that works until it is told to stop, and then lingers until the file named by its
// second argument exists. The first is its name.

#include <windows.h>

#include <filesystem>

#include "platform/Text.h"
#include "zek/core/Service.h"

namespace {

const HANDLE shutdownEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
std::filesystem::path permitToEnd;

DWORD WINAPI work(void*) {
  constexpr DWORD kPatienceMs = 120'000;
  WaitForSingleObject(shutdownEvent, kPatienceMs);
  const DWORD start = GetTickCount();
  while (!exists(permitToEnd) && GetTickCount() - start < kPatienceMs) Sleep(10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  permitToEnd = argv[2];
  zek::setShutdownEvent(shutdownEvent);
  const std::wstring name = platform::fromUtf8(argv[1]);
  return zek::serviceInitialize(name.c_str(), reinterpret_cast<void*>(&work)) ? 0 : 1;
}
