#include "standin/SimulatedDesktop.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace standin {
namespace {

struct Process {
  std::wstring exeName;
  std::uint32_t id = 0;
};

struct State {
  std::mutex lock;
  SimulatedDesktop* desktop = nullptr;
  std::vector<Process> processes;
  std::vector<std::uint32_t> terminated;
  std::vector<std::wstring> windows;
  std::map<std::pair<std::wstring, std::wstring>, std::wstring> registry;
  std::optional<bool> wow64;
  std::vector<ShellOpening> openings;
  std::uint32_t lastId = 4000;
};

State& state() {
  static State theState;
  return theState;
}

std::unique_lock<std::mutex> lockState() {
  return std::unique_lock(state().lock);
}

}  // namespace

SimulatedDesktop::SimulatedDesktop() {
  const auto hold = lockState();
  if (state().desktop) throw std::logic_error("a simulated desktop is there already");
  state().desktop = this;
}

SimulatedDesktop::~SimulatedDesktop() {
  const auto hold = lockState();
  State& s = state();
  s.processes.clear();
  s.terminated.clear();
  s.windows.clear();
  s.registry.clear();
  s.wow64.reset();
  s.openings.clear();
  s.desktop = nullptr;
}

std::uint32_t SimulatedDesktop::startProcess(const std::wstring& exeName) {
  const auto hold = lockState();
  state().processes.push_back({exeName, ++state().lastId});
  return state().lastId;
}

bool SimulatedDesktop::isRunning(std::uint32_t id) const {
  const auto hold = lockState();
  return std::ranges::find(state().processes, id, &Process::id) != state().processes.end();
}

std::vector<std::uint32_t> SimulatedDesktop::terminated() const {
  const auto hold = lockState();
  return state().terminated;
}

void SimulatedDesktop::openWindow(const std::wstring& title) {
  const auto hold = lockState();
  state().windows.push_back(title);
}

void SimulatedDesktop::closeWindow(const std::wstring& title) {
  const auto hold = lockState();
  auto& windows = state().windows;
  if (const auto found = std::ranges::find(windows, title); found != windows.end())
    windows.erase(found);
}

void SimulatedDesktop::setMachineText(const std::wstring& key, const std::wstring& value,
                                      const std::optional<std::wstring>& text) {
  const auto hold = lockState();
  if (text) {
    state().registry[{key, value}] = *text;
  } else {
    state().registry.erase({key, value});
  }
}

void SimulatedDesktop::setWow64(std::optional<bool> answer) {
  const auto hold = lockState();
  state().wow64 = answer;
}

std::vector<ShellOpening> SimulatedDesktop::openings() const {
  const auto hold = lockState();
  return state().openings;
}

}  // namespace standin

using standin::lockState;
using standin::state;

bool zekdesktop_enumerate_processes(ZekDesktopProcessVisitor* visit, void* context) {
  auto hold = lockState();
  const auto processes = state().processes;
  hold.unlock();
  for (const auto& process : processes) visit(process.exeName.c_str(), process.id, context);
  return true;
}

bool zekdesktop_terminate_process(std::uint32_t id, std::uint32_t) {
  const auto hold = lockState();
  auto& processes = state().processes;
  const auto found = std::ranges::find(processes, id, &standin::Process::id);
  if (found == processes.end()) return false;
  processes.erase(found);
  state().terminated.push_back(id);
  return true;
}

void zekdesktop_enumerate_windows(ZekDesktopWindowVisitor* visit, void* context) {
  auto hold = lockState();
  const auto windows = state().windows;
  hold.unlock();
  for (const std::wstring& title : windows) {
    if (!visit(title.substr(0, 511).c_str(), context)) return;
  }
}

bool zekdesktop_find_window(const wchar_t* title) {
  const auto hold = lockState();
  return std::ranges::find(state().windows, title) != state().windows.end();
}

std::intptr_t zekdesktop_shell_open(const wchar_t* verb, const wchar_t* file,
                                    const wchar_t* parameters) {
  constexpr std::intptr_t kNoDesktop = 2;
  const standin::ShellOpening opening = {verb, file, parameters};
  auto hold = lockState();
  standin::SimulatedDesktop* desktop = state().desktop;
  if (!desktop) return kNoDesktop;
  state().openings.push_back(opening);
  hold.unlock();
  return desktop->onOpen ? desktop->onOpen(opening) : standin::SimulatedDesktop::kOpened;
}

std::intptr_t zekdesktop_open_folder(const wchar_t* folder) {
  return zekdesktop_shell_open(L"open", L"explorer.exe", folder);
}

bool zekdesktop_read_machine_text(const wchar_t* key, const wchar_t* value, wchar_t* out,
                                  int room) {
  const auto hold = lockState();
  const auto found = state().registry.find({key, value});
  if (found == state().registry.end() || room <= 0) return false;
  const std::size_t length = std::min<std::size_t>(found->second.size(), room - 1);
  found->second.copy(out, length);
  out[length] = 0;
  return true;
}

bool zekdesktop_is_wow64(bool* answer) {
  const auto hold = lockState();
  const std::optional<bool>& wow64 = state().wow64;
  if (!wow64) return false;
  *answer = *wow64;
  return true;
}
