#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/ServiceManager.h"

namespace platform::service {

struct Status {
  State state;
  std::uint32_t acceptedControls;
  std::uint32_t exitCode;
  std::uint32_t checkPoint;
  std::uint32_t waitHintMs;

  bool operator==(const Status&) const = default;
};

/// The life of a process as a service: which states it reports, and when. Any thread may call
/// `control`, `stop` and `exit`. A subclass supplies the operating system.
class Run {
 public:
  virtual ~Run() = default;

  /// Starts the worker, and returns when the service was told to stop and the worker has ended.
  void main();

  /// Answers one of the manager's control codes.
  void control(std::uint32_t code);

  void stop();
  void exit(std::uint32_t exitCode);

 protected:
  virtual bool registerControls() = 0;
  virtual bool send(const Status& status) = 0;
  virtual bool startWorker() = 0;
  virtual void awaitWorker() = 0;
  virtual void setShutdownEvent() = 0;
  virtual std::uint32_t lastError() = 0;

 private:
  bool start();
  bool report(State state, std::uint32_t checkPoint, std::uint32_t waitHintMs,
              std::uint32_t exitCode = 0);
  void signalStop();

  std::recursive_mutex mutex_;
  std::condition_variable_any stopSignalled_;
  bool stopping_ = false;
  bool registered_ = false;
  State state_ = kStopped;
};

/// The run of this very process, which only one library may steer. Linux never starts a service, so
/// there `dispatch` fails and the other calls find nothing to act on.
namespace current {

/// Hands the calling thread to the manager until the service has stopped; `worker` is a Windows
/// thread function. False when the manager did not start this process.
bool dispatch(const wchar_t* name, void* worker);

void stop();
void exit(std::uint32_t exitCode);
void suspendWorker();
void resumeWorker();

/// The handle of a Windows event to set whenever the service is told to stop, or null.
void useShutdownEvent(void* event);

}  // namespace current
}  // namespace platform::service
