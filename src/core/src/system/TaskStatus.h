#pragma once

#include "zek/core/System.h"

namespace zek {

/// One attachment of a task to a system. It keeps both alive until the system lets go of it.
class System::TaskStatus : public virtual Unknown {
 public:
  /// Attaches the task.
  static void attach(Task& task, System& system);

  /// Adds to the task's timer, and ticks it when it is due.
  void advance(unsigned int elapsedMs);

  /// Stops the task, if this is still its attachment.
  void stopTask();
  void detach();

  void sleep(unsigned int ms);
  void waken() { state_ = kTaskActive; }

  ETaskState state() const { return state_; }
  bool isDetached() const { return state_ == kTaskDetached; }
  System* system() const { return system_; }

 private:
  TaskStatus(Task& task, System& system) : system_(&system), task_(&task) {}

  Handle<System> system_;
  Handle<Task> task_;
  ETaskState state_ = kTaskActive;
  unsigned int timer_ = 0;
  unsigned int sleepTime_ = 0;
};

}  // namespace zek
