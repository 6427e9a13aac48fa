#include "platform/Clock.h"
#include "platform/Socket.h"
#include "zek/core/Time.h"

namespace zek {
namespace {

/// What zekcore does to the process for as long as it is loaded. The log cannot be running yet, so
/// sockets that fail to start show only in the errors of the calls that need them.
class Startup {
 public:
  Startup() {
    platform::useFineTimer();
    // Read now, so that a later change of zone is never seen.
    getTimeBias();
  }

 private:
  platform::net::Startup sockets_;
};

const Startup startup;

}  // namespace
}  // namespace zek
