#include <utility>

#include "platform/ChildProcess.h"

namespace platform {

ChildProcess::ChildProcess(ChildProcess&& other) noexcept {
  *this = std::move(other);
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this == &other) return *this;
  release();
  started_ = std::exchange(other.started_, false);
  ended_ = std::exchange(other.ended_, false);
  pipeFailed_ = other.pipeFailed_;
  error_ = other.error_;
  handles_ = std::exchange(other.handles_, {});
  return *this;
}

ChildProcess::~ChildProcess() {
  release();
}

}  // namespace platform
