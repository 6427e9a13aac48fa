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

// Both are one pointer wide, and all bits clear is their unlocked and empty state.
static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

namespace {

PSRWLOCK nativeOf(void*& native) {
  return reinterpret_cast<PSRWLOCK>(&native);
}

PCONDITION_VARIABLE conditionOf(void*& native) {
  return reinterpret_cast<PCONDITION_VARIABLE>(&native);
}

}  // namespace

void Lock::lock() {
  AcquireSRWLockExclusive(nativeOf(native_));
}

void Lock::unlock() {
  ReleaseSRWLockExclusive(nativeOf(native_));
}

bool Condition::wait(Lock& lock, unsigned int ms) {
  const DWORD time = ms == kForever ? INFINITE : ms;
  return SleepConditionVariableSRW(conditionOf(native_), nativeOf(lock.native_), time, 0) ||
         GetLastError() != ERROR_TIMEOUT;
}

void Condition::notifyOne() {
  WakeConditionVariable(conditionOf(native_));
}

void Condition::notifyAll() {
  WakeAllConditionVariable(conditionOf(native_));
}

}  // namespace platform
