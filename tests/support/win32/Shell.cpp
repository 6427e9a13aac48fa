#include <windows.h>

#include <stdexcept>

#include "support/Peer.h"

namespace test {

bool onWindows() {
  return true;
}

void startShellScript(const std::filesystem::path& script) {
  std::wstring command = L"sh \"" + script.generic_wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Wine starts a Linux program too, but gives no handle to wait on.
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    throw std::runtime_error("cannot start " + script.generic_string());
  }
}

}  // namespace test
