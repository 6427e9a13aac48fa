#include "zek/core/ServiceSystem.h"

#include <chrono>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/Process.h"
#include "zek/core/Log.h"

namespace zek {
namespace {

/// By the numbers of the Windows C library.
constexpr std::pair<int, const wchar_t*> kSignalTexts[] = {
    {2, L"CTRL+C signal."},           {4, L"Illegal instruction."},  {8, L"Floating-point error."},
    {11, L"Illegal storage access."}, {15, L"Termination request."}, {21, L"Ctrl-Break sequence"},
    {22, L"Abnormal termination."},
};

}  // namespace

std::atomic<int> ServiceSystem::_launch_flag = 0;
volatile int ServiceSystem::_serviceStart = 0;
int ServiceSystem::_argc = 0;
const wchar_t* const* ServiceSystem::_argv = nullptr;
Mutex ServiceSystem::_mutex;
Handle<ServiceSystem> ServiceSystem::_hSystem;
WideString ServiceSystem::_systemName;
WideString ServiceSystem::_version;

void ServiceSystem::setSystemName(WideString name) {
  _systemName = name;
}

WideString ServiceSystem::getArguments(const WideString& name, const WideString& defaultValue) {
  const WideString prefix = name + L"=";
  for (int i = 1; i < _argc; ++i) {
    if (std::wstring_view(_argv[i]).starts_with(prefix.view()))
      return _argv[i] + prefix.getLength();
  }
  return defaultValue;
}

Handle<ServiceSystem> ServiceSystem::getSystem() {
  const MutexGuard guard(_mutex);
  return _hSystem;
}

bool ServiceSystem::shutdownSystem() {
  while (_launch_flag <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (_launch_flag > 1) return true;
  if (const Handle<ServiceSystem> system = getSystem()) system->shutdown();
  return true;
}

void ServiceSystem::signal(int number) {
  Log::warning(L"%s", signalText(number));
  shutdownSystem();
}

const wchar_t* ServiceSystem::signalText(int number) {
  const int windowsNumber = platform::windowsSignalNumber(number);
  for (const auto& [itsNumber, text] : kSignalTexts) {
    if (itsNumber == windowsNumber) return text;
  }
  return L"Unknown signal.";
}

}  // namespace zek
