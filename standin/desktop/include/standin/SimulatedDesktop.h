#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopExports.h"

namespace standin {

/// A request that reached the simulated shell.
struct ShellOpening {
  std::wstring verb, file, parameters;
};

/// The desktop that zekdesktop shows in this process while this object lives: processes that are
/// only names, windows that are only titles, a registry of texts and a shell that opens nothing.
/// Without one, the desktop is empty and the shell refuses everything. There is one at a time; any
/// thread may use it.
class ZEKDESKTOP_API SimulatedDesktop {
 public:
  /// What the shell answers by default: success.
  static constexpr std::intptr_t kOpened = 42;

  SimulatedDesktop();
  SimulatedDesktop(const SimulatedDesktop&) = delete;
  SimulatedDesktop& operator=(const SimulatedDesktop&) = delete;
  ~SimulatedDesktop();

  /// A listed process of that file name; gives its id.
  std::uint32_t startProcess(const std::wstring& exeName);
  bool isRunning(std::uint32_t id) const;
  /// The processes ended through zekdesktop, in order.
  std::vector<std::uint32_t> terminated() const;

  void openWindow(const std::wstring& title);
  /// Closes the first window of that title.
  void closeWindow(const std::wstring& title);

  /// Nothing removes the value.
  void setMachineText(const std::wstring& key, const std::wstring& value,
                      const std::optional<std::wstring>& text);

  /// Nothing: the system cannot tell, as on Windows before XP.
  void setWow64(std::optional<bool> answer);

  /// Everything that was asked of the shell, oldest first.
  std::vector<ShellOpening> openings() const;

  /// Decides the shell's answer to each request, and may change the desktop meanwhile. Set it
  /// before anything opens.
  std::function<std::intptr_t(const ShellOpening&)> onOpen;
};

}  // namespace standin
