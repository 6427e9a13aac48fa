#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "zek/core/Semaphore.h"
#include "zek/core/Unknown.h"

namespace zek {

enum ETaskState : std::int32_t { kTaskDetached, kTaskSleeping, kTaskActive };

/// A run loop that ticks its tasks, each at its own interval. It never sleeps by itself: give it a
/// `Yield`. The loop and its tasks belong to the thread that calls `start`; other threads may call
/// only `shutdown`, `waken`, `getState` and `getRunThreadId`. Tasks keep their system alive, so
/// hold it through a handle and not by value.
class ZEKCORE_API System : public virtual Unknown {
 public:
  enum EState : std::int32_t { kNotLoaded, kLoaded, kStarting, kInitialised, kRunning, kStopped };

  class Task;

  /// Readies the system for `start`; false unless it was `kNotLoaded`.
  bool load();

  /// Lets a stopped system be loaded again.
  void unload();

  /// Runs a loaded system on the calling thread: `init`, `run` and `exit`.
  void start();

  /// An override calls this first, and may then start its tasks.
  virtual bool init();

  /// Stops every task; an override calls this last. It also follows a failed `init`.
  virtual void exit();

  /// Calls `tick` until the system is shut down, and goes on after a fault.
  virtual void run();

  /// Ends the loop after its current pass, without waiting for that. Always true.
  virtual bool shutdown();

  /// One pass: dispatches a waiting window message if there is one, and else calls `onTick`.
  virtual void tick();

  /// Ticks the tasks that are due. A task is first ticked in the pass after it started.
  virtual void onTick(unsigned int elapsedMs);

  /// Is told the Windows exception code of a fault or throw that escaped a pass.
  virtual void onException(unsigned long code);

  /// Waits up to `ms`, or until `waken` or `shutdown`.
  void sleep(unsigned int ms);
  void waken();

  EState getState() const { return state_; }

  /// The thread that last called `start`; 0 before that.
  unsigned long getRunThreadId() { return runThreadId_; }

 protected:
  System();
  ~System() override;

  /// What `start` does before and after `run`, for a subclass whose owner makes the passes itself.
  /// `beginRun` is false when the system was not loaded; otherwise `endRun` must follow.
  bool beginRun();
  void endRun();

 private:
  friend class Thread;
  class TaskStatus;
  using Statuses = std::vector<Handle<TaskStatus>>;

  bool changeState(EState from, EState to);

  /// Claims a loaded system for the calling thread, which then owes it `runToEnd`.
  bool takeOver();
  void initialise();
  void runToEnd();

  std::atomic<EState> state_ = kNotLoaded;
  std::atomic<std::uint32_t> runThreadId_ = 0;
  bool firstTick_ = false;
  unsigned int lastTick_ = 0;
  Statuses started_;
  Statuses ticked_;
  Handle<Semaphore> semaphore_;
};

/// A piece of work that one system ticks, on that system's thread. While it is attached, the system
/// keeps it alive.
class ZEKCORE_API System::Task : public virtual Unknown {
 public:
  /// Attaches the task to an initialised or running system, and calls `init`.
  virtual bool start(System* system);

  /// Calls `exit`, attached or not, and detaches the task.
  virtual void stop();

  /// No tick until `ms` after the last one. False when the task is detached, as with `waken`.
  virtual bool sleep(unsigned int ms);
  virtual bool waken();

  /// A false result makes `start` stop the task again.
  virtual bool init();
  virtual void exit();

  /// The task's work; `elapsedMs` counts from its previous tick.
  virtual void onTick(unsigned int elapsedMs);

  /// The least time between two ticks. With 0, the default, every pass ticks the task.
  void setTickTime(unsigned int ms) { tickTime_ = ms; }

  ETaskState getTaskState() const;

  /// Null when the task is detached.
  System* getSystem() const;

 protected:
  Task() = default;

  /// A copy starts detached.
  Task(const Task& other) : Unknown(), tickTime_(other.tickTime_) {}
  Task& operator=(const Task&) = delete;
  ~Task() override;

 private:
  friend class System::TaskStatus;

  TaskStatus* status_ = nullptr;
  unsigned int tickTime_ = 0;
};

}  // namespace zek
