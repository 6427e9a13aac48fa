#include "zek/core/Service.h"

#include <cstdio>
#include <string>

#include "platform/ServiceManager.h"
#include "platform/ServiceRun.h"
#include "platform/Text.h"

namespace zek {
namespace {

namespace service = platform::service;

void say(const std::string& text) {
  std::printf("%s\n", text.c_str());
}

int succeed(const char* text) {
  say(text);
  return 1;
}

int fail(const char* text) {
  say(text);
  return 0;
}

/// Says why when it gives null.
std::unique_ptr<service::Manager> openForChange() {
  service::Manager::Refusal refusal;
  if (auto manager = service::Manager::open(service::Manager::kChange, refusal)) return manager;
  say(refusal == service::Manager::kUnavailable
          ? "There is a problem for to open the Service Control Dictionary!"
          : "Install/remove of the Service Denied!");
  if (refusal == service::Manager::kDeniedToOrdinaryUser) {
    say("That operation should be made by an user with Administrator privileges!");
  }
  return nullptr;
}

}  // namespace

int isService(const wchar_t* name) {
  service::Manager::Refusal ignored;
  const auto manager = service::Manager::open(service::Manager::kLook, ignored);
  return manager && manager->find(name);
}

int serviceInstall(int startMode, const wchar_t* name, const wchar_t* displayName,
                   const wchar_t* programPath, const wchar_t* account, const wchar_t* password) {
  const auto manager = openForChange();
  if (!manager) return 0;
  if (const auto installed = manager->find(name)) {
    say("The service already exists!");
    if (const auto path = installed->programPath()) {
      say("The current server installed: " + platform::toUtf8(*path));
    }
    return 0;
  }
  return manager->create({name, displayName, programPath, account, password, startMode == 1})
             ? succeed("Service successfully installed.")
             : fail("Failed to install the service (Couldn't create service)");
}

int serviceRemove(const wchar_t* name) {
  const auto manager = openForChange();
  if (!manager) return 0;
  const auto installed = manager->find(name);
  if (!installed) return fail("The service doesn't exist!");

  const auto state = installed->state();
  if (!state) return 0;
  if (state == service::kRunning) {
    return fail(
        "Failed to remove the service because the service is running\n"
        "Stop the service and try again");
  }
  if (state == service::kStopPending) {
    return fail(
        "Failed to remove the service because the service is in stop pending state!\n"
        "Wait 30 seconds and try again.\n"
        "If this condition persist, reboot the machine and try again");
  }
  return installed->remove() ? succeed("Service successfully removed.")
                             : fail("Failed to remove the service");
}

int serviceInitialize(const wchar_t* name, void* workerFunction) {
  return name && service::current::dispatch(name, workerFunction);
}

void setShutdownEvent(void* event) {
  service::current::useShutdownEvent(event);
}

void stopService() {
  service::current::stop();
}

void exitService(unsigned long exitCode) {
  service::current::exit(static_cast<std::uint32_t>(exitCode));
}

void pauseService() {
  service::current::suspendWorker();
}

void resumeService() {
  service::current::resumeWorker();
}

}  // namespace zek
