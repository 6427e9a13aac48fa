#include <utility>

#include "TaskStatus.h"
#include "zek/core/System.h"

namespace zek {

void System::TaskStatus::attach(Task& task, System& system) {
  task.status_ = system.started_.emplace_back(new TaskStatus(task, system));
}

thread_local System::TaskStatus::Pass* System::TaskStatus::Pass::innermost_ = nullptr;

System::TaskStatus::Pass::~Pass() {
  innermost_ = outer_;
  // A record that an outer pass of the same system is ticking goes on to that pass.
  for (Handle<TaskStatus>& status : released_) {
    for (Pass* pass = outer_; pass; pass = pass->outer_) {
      if (&pass->system_ != &system_ || pass->ticking_ != status.get()) continue;
      pass->released_.push_back(std::move(status));
      break;
    }
  }
  // Last of all, since the records may hold the last reference to the system.
  const Statuses released = std::move(released_);
}

void System::TaskStatus::Pass::release(const System& system, Statuses statuses) {
  for (Pass* pass = innermost_; pass; pass = pass->outer_) {
    if (&pass->system_ != &system) continue;
    Statuses& kept = pass->released_;
    kept.insert(kept.end(), std::make_move_iterator(statuses.begin()),
                std::make_move_iterator(statuses.end()));
    return;
  }
}

void System::TaskStatus::advance(unsigned int elapsedMs) {
  if (isDetached()) return;
  // Nothing is stored that stays the same, so that an idle task's record stays clean in the cache:
  // a pass over many tasks is bound by the memory that it touches.
  const unsigned int timer = timer_ + elapsedMs;
  if (timer < (state_ == kTaskSleeping ? sleepTime_ : task_->tickTime_)) {
    if (elapsedMs != 0) timer_ = timer;
    return;
  }
  if (state_ != kTaskActive) state_ = kTaskActive;
  if (timer_ != 0) timer_ = 0;
  task_->onTick(timer);
}

void System::TaskStatus::stopTask() {
  if (!isDetached()) task_->stop();
  // An override of `stop` may put the detaching off, but this record is about to go.
  if (!isDetached()) detach();
}

void System::TaskStatus::detach() {
  state_ = kTaskDetached;
  task_->status_ = nullptr;
}

void System::TaskStatus::sleep(unsigned int ms) {
  sleepTime_ = ms;
  state_ = kTaskSleeping;
}

System::Task::~Task() {
  Task::stop();
}

bool System::Task::start(System* system) {
  if (!system || status_) return false;
  const EState state = system->getState();
  if (state != kInitialised && state != kRunning) return false;

  TaskStatus::attach(*this, *system);
  if (init()) return true;
  stop();
  return false;
}

void System::Task::stop() {
  exit();
  if (status_) status_->detach();
}

bool System::Task::sleep(unsigned int ms) {
  if (!status_) return false;
  status_->sleep(ms);
  return true;
}

bool System::Task::waken() {
  if (!status_) return false;
  status_->waken();
  return true;
}

bool System::Task::init() {
  return true;
}

void System::Task::exit() {}

void System::Task::onTick(unsigned int) {}

ETaskState System::Task::getTaskState() const {
  return status_ ? status_->state() : kTaskDetached;
}

System* System::Task::getSystem() const {
  return status_ ? status_->system() : nullptr;
}

}  // namespace zek
