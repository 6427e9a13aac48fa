#pragma once

#include "zek/core/System.h"

namespace zek {

/// One attachment of a task to a system. It keeps both alive until the system lets go of it.
class System::TaskStatus : public virtual Unknown {
 public:
  class Pass;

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

/// One pass of a system over its tasks, on the calling thread. While it lasts, the records that
/// it lets go of are kept to its end, so that it can tick them by plain pointer: no task or system
/// goes while it runs, even when a task ends every task or makes another pass. A pass made inside
/// a task's tick hands that task's record on to the pass that ticks it. Counting a reference to
/// each record as it is ticked cost more than the rest of the pass.
class System::TaskStatus::Pass {
 public:
  explicit Pass(System& system) : system_(system), outer_(innermost_) { innermost_ = this; }
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;
  ~Pass();

  /// Ticks `status`, which lasts to the end of this pass whatever the tick lets go of.
  void advance(TaskStatus& status, unsigned int elapsedMs) {
    ticking_ = &status;
    status.advance(elapsedMs);
    ticking_ = nullptr;
  }

  /// Lets go of `statuses` of `system` when its innermost pass on this thread ends, or now when
  /// none is running.
  static void release(const System& system, Statuses statuses);

  /// The passes that run on this thread. A fault leaves the passes that it cuts short without
  /// ending them, so a loop that goes on after one puts back those that it had.
  static Pass* running() { return innermost_; }
  static void resume(Pass* running) { innermost_ = running; }

 private:
  System& system_;
  Pass* outer_;
  /// The record that this pass is ticking, if any.
  const TaskStatus* ticking_ = nullptr;
  Statuses released_;

  static thread_local Pass* innermost_;
};

}  // namespace zek
