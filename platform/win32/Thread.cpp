#include "platform/Thread.h"

#include <windows.h>

namespace platform {

std::uint32_t currentThreadId() {
  return GetCurrentThreadId();
}

bool dispatchWindowMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

namespace {

void WINAPI deleteOwned(void* object) {
  delete static_cast<ThreadOwned*>(object);
}

}  // namespace

ThreadSlot::ThreadSlot() : index_(FlsAlloc(deleteOwned)), isValid_(index_ != FLS_OUT_OF_INDEXES) {}

ThreadSlot::~ThreadSlot() {
  if (isValid_) FlsFree(index_);
}

ThreadOwned* ThreadSlot::get() const {
  return isValid_ ? static_cast<ThreadOwned*>(FlsGetValue(index_)) : nullptr;
}

bool ThreadSlot::set(ThreadOwned* object) {
  return isValid_ && FlsSetValue(index_, object);
}

}  // namespace platform
