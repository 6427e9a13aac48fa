#include "platform/ServiceManager.h"
#include "platform/ServiceRun.h"

namespace platform::service {

std::unique_ptr<Manager> Manager::open(Access, Refusal& refusal) {
  refusal = kUnavailable;
  return nullptr;
}

bool current::dispatch(const wchar_t*, void*) {
  return false;
}

// No process here ever is a service.
void current::stop() {}
void current::exit(std::uint32_t) {}
void current::suspendWorker() {}
void current::resumeWorker() {}
void current::useShutdownEvent(void*) {}

}  // namespace platform::service
