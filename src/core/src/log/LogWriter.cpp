#include "LogWriter.h"

#include <utility>

namespace zek {

void LogWriter::push(LogLine line) {
  const std::lock_guard guard(mutex_);
  queued_.push_back(std::move(line));
  if (queued_.size() == 1) waken();
}

bool LogWriter::shutdown() {
  const std::lock_guard guard(mutex_);
  closing_ = true;
  waken();
  return true;
}

void LogWriter::onTick(unsigned int) {
  std::unique_lock lock(mutex_);
  const std::vector<LogLine> lines = std::exchange(queued_, {});
  const bool closing = closing_;
  lock.unlock();

  for (const LogLine& line : lines) listeners_.deliver(line);
  if (closing) {
    System::shutdown();
  } else {
    sleep(Semaphore::kForever);
  }
}

}  // namespace zek
