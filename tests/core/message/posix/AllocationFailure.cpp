#include "message/AllocationFailure.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace test {
namespace {

constexpr std::size_t kDisarmed = std::numeric_limits<std::size_t>::max();

thread_local std::size_t failingSize = kDisarmed;
thread_local bool failed = false;

}  // namespace

bool AllocationFailure::isAvailable() {
  return true;
}

AllocationFailure::~AllocationFailure() {
  failingSize = kDisarmed;
  failed = false;
}

void AllocationFailure::arm(std::size_t size) const {
  failingSize = size;
}

bool AllocationFailure::happened() const {
  return failed;
}

}  // namespace test

// Every form is replaced, so that what one form allocates another may free.
void* operator new(std::size_t size) {
  if (size >= test::failingSize) {
    test::failingSize = test::kDisarmed;
    test::failed = true;
    throw std::bad_alloc();
  }
  if (void* const block = std::malloc(size > 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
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
