#pragma once

#include <cstdlib>
#include <new>

// Replaces every form of the program's operator new and delete, so that what one form allocates
// another may free, and each allocation comes to `test::replacedAllocation`. The operators cannot
// be inline, so one source file of a program includes this, and defines that function.

namespace test {

/// A block of at least `size` bytes from `std::malloc`, or null for an allocation that fails.
void* replacedAllocation(std::size_t size) noexcept;

}  // namespace test

void* operator new(std::size_t size) {
  if (void* const block = test::replacedAllocation(size > 0 ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return test::replacedAllocation(size > 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return test::replacedAllocation(size > 0 ? size : 1);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}
