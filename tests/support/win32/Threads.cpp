#include "support/Threads.h"

#include <windows.h>

#include <stdexcept>

namespace test {
namespace {

DWORD WINAPI runWork(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return 0;
}

}  // namespace

void runOnStack(std::size_t bytes, const std::function<void()>& work) {
  // Without the flag, the size is what the thread commits at first, and the reserve stays large.
  const HANDLE thread =
      CreateThread(nullptr, bytes, runWork, const_cast<std::function<void()>*>(&work),
                   STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) throw std::runtime_error("cannot start a thread with that stack");
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

}  // namespace test
