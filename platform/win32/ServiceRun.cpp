#include "platform/ServiceRun.h"

#include <windows.h>

#include <atomic>

namespace platform::service {
namespace {

class WindowsRun final : public Run {
 public:
  /// Never destroyed: the manager's threads may outlive the static objects.
  static WindowsRun& instance() {
    static WindowsRun& run = *new WindowsRun;
    return run;
  }

  bool dispatch(const wchar_t* name, void* worker) {
    name_ = name;
    worker_ = reinterpret_cast<LPTHREAD_START_ROUTINE>(worker);
    const SERVICE_TABLE_ENTRYW table[] = {{name_.data(), onMain}, {}};
    return StartServiceCtrlDispatcherW(table);
  }

  std::atomic<HANDLE> workerThread = nullptr;
  std::atomic<HANDLE> shutdownEvent = nullptr;

 private:
  static void WINAPI onMain(DWORD, wchar_t**) { instance().main(); }
  static void WINAPI onControl(DWORD code) { instance().control(code); }

  bool registerControls() override {
    statusHandle_ = RegisterServiceCtrlHandlerW(name_.c_str(), onControl);
    return statusHandle_ != nullptr;
  }

  bool send(const Status& status) override {
    SERVICE_STATUS report{
        SERVICE_WIN32_OWN_PROCESS, status.state,     status.acceptedControls, status.exitCode, 0,
        status.checkPoint,         status.waitHintMs};
    return SetServiceStatus(statusHandle_, &report);
  }

  bool startWorker() override {
    workerThread = CreateThread(nullptr, 0, worker_, nullptr, 0, nullptr);
    return workerThread != nullptr;
  }

  void awaitWorker() override {
    WaitForSingleObject(workerThread, INFINITE);
    CloseHandle(workerThread.exchange(nullptr));
  }

  void setShutdownEvent() override {
    if (const HANDLE event = shutdownEvent) SetEvent(event);
  }

  std::uint32_t lastError() override { return GetLastError(); }

  std::wstring name_;
  LPTHREAD_START_ROUTINE worker_ = nullptr;
  SERVICE_STATUS_HANDLE statusHandle_ = nullptr;
};

}  // namespace

bool current::dispatch(const wchar_t* name, void* worker) {
  return WindowsRun::instance().dispatch(name, worker);
}

void current::stop() {
  WindowsRun::instance().stop();
}

void current::exit(std::uint32_t exitCode) {
  WindowsRun::instance().exit(exitCode);
}

void current::suspendWorker() {
  if (const HANDLE worker = WindowsRun::instance().workerThread) SuspendThread(worker);
}

void current::resumeWorker() {
  if (const HANDLE worker = WindowsRun::instance().workerThread) ResumeThread(worker);
}

void current::useShutdownEvent(void* event) {
  WindowsRun::instance().shutdownEvent = event;
}

}  // namespace platform::service
