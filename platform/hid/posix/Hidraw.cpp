#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/Hid.h"
#include "support/Sysfs.h"

namespace {

constexpr const char* kSysfs = "/sys";

enum class Readiness { Ready, TimedOut, Failed };

}  // namespace

struct ZekHidHandle {
  explicit ZekHidHandle(const platform::HidrawNode& node)
      : device(open(("/dev/" + node.name).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)),
        closed(eventfd(0, EFD_CLOEXEC)),
        layout(node.layout) {}
  ZekHidHandle(const ZekHidHandle&) = delete;
  ZekHidHandle& operator=(const ZekHidHandle&) = delete;

  ~ZekHidHandle() {
    if (device >= 0) close(device);
    if (closed >= 0) close(closed);
  }

  Readiness waitFor(short event, int milliseconds) const {
    pollfd watched[] = {{device, event, 0}, {closed, POLLIN, 0}};
    const int count = TEMP_FAILURE_RETRY(poll(watched, 2, milliseconds));
    if (count == 0) return Readiness::TimedOut;
    const bool ready = count > 0 && watched[0].revents == event && watched[1].revents == 0;
    return ready ? Readiness::Ready : Readiness::Failed;
  }

  const int device;
  const int closed;
  const platform::ReportLayout layout;
};

void zekhid_enumerate(ZekHidVisitor* visit, void* context) {
  for (const platform::HidrawNode& node : platform::listHidrawNodes(kSysfs)) {
    const ZekHidInfo info = {node.path.c_str(),
                             node.vendor,
                             node.product,
                             node.version,
                             node.layout.inputLength,
                             node.layout.outputLength,
                             node.layout.outputReportId};
    visit(&info, context);
  }
}

void zekhid_enumerate_usb(ZekHidUsbVisitor* visit, void* context) {
  for (const std::wstring& id : platform::listUsbInstanceIds(kSysfs)) visit(id.c_str(), context);
}

ZekHidHandle* zekhid_open(const wchar_t* path, bool shared) {
  const std::vector<platform::HidrawNode> nodes = platform::listHidrawNodes(kSysfs);
  const auto node = std::ranges::find(nodes, path, &platform::HidrawNode::path);
  if (node == nodes.end()) return nullptr;

  auto handle = std::make_unique<ZekHidHandle>(*node);
  if (handle->device < 0 || handle->closed < 0) return nullptr;
  // Linux has no share modes; a lock keeps at least this library's handles apart.
  if (flock(handle->device, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) return nullptr;
  return handle.release();
}

int zekhid_read(ZekHidHandle* handle, std::uint8_t* report, int capacity, int milliseconds) {
  const int length = std::min<int>(capacity, handle->layout.inputLength);
  const Readiness readiness = handle->waitFor(POLLIN, milliseconds);
  if (readiness == Readiness::TimedOut) return 0;
  if (readiness == Readiness::Failed || length <= 0) return platform::HidDevice::kFailed;

  // As on Windows, every report begins with an id and is as long as the longest.
  std::fill_n(report, length, 0);
  const int start = handle->layout.numbered ? 0 : 1;
  if (read(handle->device, report + start, length - start) >= 0) return length;
  return errno == EAGAIN ? 0 : platform::HidDevice::kFailed;
}

bool zekhid_write(ZekHidHandle* handle, const std::uint8_t* report, int length, int milliseconds) {
  return handle->waitFor(POLLOUT, milliseconds) == Readiness::Ready &&
         write(handle->device, report, length) >= 0;
}

void zekhid_close(ZekHidHandle* handle) {
  eventfd_write(handle->closed, 1);
}

void zekhid_release(ZekHidHandle* handle) {
  delete handle;
}
