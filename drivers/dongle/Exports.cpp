#include <mutex>
#include <utility>

#include "Receiver.h"
#include "platform/Export.h"

namespace {

/// Makes `next` the open receiver, and stops the one before it. Each receiver has a stop flag of
/// its own, so that one opened after a close runs: with one flag for the process, its threads would
/// end at once while the open reported success.
void Replace(std::shared_ptr<mepsin::Receiver> next) {
  static std::mutex lock;
  static std::shared_ptr<mepsin::Receiver> current;
  {
    const std::lock_guard guard(lock);
    std::swap(current, next);
  }
  if (next) next->Stop();
}

}  // namespace

extern "C" {

PLATFORM_EXPORT OpenMepsinDev openMepsinDev;
PLATFORM_EXPORT CloseMepsinDev closeMepsinDev;

bool openMepsinDev(const MepsinCallbackTable* callbacks) {
  closeMepsinDev();
  const auto receiver = mepsin::Receiver::Open(callbacks);
  Replace(receiver);
  return receiver != nullptr;
}

void closeMepsinDev() {
  Replace(nullptr);
}
}
