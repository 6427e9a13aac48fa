#include <utility>

#include "TaskStatus.h"
#include "zek/core/System.h"

namespace zek {

void System::TaskStatus::attach(Task& task, System& system) {
  task.status_ = system.started_.emplace_back(new TaskStatus(task, system));
}

void System::TaskStatus::advance(unsigned int elapsedMs) {
  if (isDetached()) return;
  timer_ += elapsedMs;
  if (timer_ < (state_ == kTaskSleeping ? sleepTime_ : task_->tickTime_)) return;
  state_ = kTaskActive;
  task_->onTick(std::exchange(timer_, 0));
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
