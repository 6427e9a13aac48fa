#include "platform/ServiceManager.h"

#include <windows.h>

#include <type_traits>
#include <utility>

namespace platform::service {
namespace {

struct Closer {
  void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, Closer>;

bool isAdministrator() {
  BYTE group[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof group;
  BOOL isMember = FALSE;
  return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, group, &size) &&
         CheckTokenMembership(nullptr, group, &isMember) && isMember;
}

class WindowsService final : public Service {
 public:
  explicit WindowsService(Handle handle) : handle_(std::move(handle)) {}

  std::optional<State> state() const override {
    SERVICE_STATUS status;
    if (!QueryServiceStatus(handle_.get(), &status)) return std::nullopt;
    return static_cast<State>(status.dwCurrentState);
  }

  std::optional<std::wstring> programPath() const override {
    union {
      QUERY_SERVICE_CONFIGW config;
      BYTE room[4096];
    } block;
    DWORD needed = 0;
    if (!QueryServiceConfigW(handle_.get(), &block.config, sizeof block, &needed)) return {};
    return block.config.lpBinaryPathName;
  }

  bool remove() override { return DeleteService(handle_.get()); }

 private:
  Handle handle_;
};

class WindowsManager final : public Manager {
 public:
  WindowsManager(Handle handle, Access access) : handle_(std::move(handle)), access_(access) {}

  std::unique_ptr<Service> find(const wchar_t* name) override {
    const DWORD rights = access_ == kLook ? SERVICE_QUERY_STATUS : SERVICE_ALL_ACCESS;
    Handle service(OpenServiceW(handle_.get(), name, rights));
    return service ? std::make_unique<WindowsService>(std::move(service)) : nullptr;
  }

  bool create(const Settings& settings) override {
    const DWORD start = settings.startsAutomatically ? SERVICE_AUTO_START : SERVICE_DEMAND_START;
    const Handle service(CreateServiceW(handle_.get(), settings.name, settings.displayName,
                                        SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, start,
                                        SERVICE_ERROR_NORMAL, settings.programPath, nullptr,
                                        nullptr, nullptr, settings.account, settings.password));
    return service != nullptr;
  }

 private:
  Handle handle_;
  Access access_;
};

}  // namespace

std::unique_ptr<Manager> Manager::open(Access access, Refusal& refusal) {
  const DWORD rights = access == kLook ? SC_MANAGER_ENUMERATE_SERVICE : SC_MANAGER_CREATE_SERVICE;
  if (Handle manager{OpenSCManagerW(nullptr, nullptr, rights)}) {
    return std::make_unique<WindowsManager>(std::move(manager), access);
  }
  if (GetLastError() != ERROR_ACCESS_DENIED) {
    refusal = kUnavailable;
  } else {
    refusal = isAdministrator() ? kDenied : kDeniedToOrdinaryUser;
  }
  return nullptr;
}

}  // namespace platform::service
