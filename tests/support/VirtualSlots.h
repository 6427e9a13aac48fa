#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace test {

/// The entry of a virtual function in its class's table, read from a pointer to it as GCC (and so
/// MinGW) lays that out on every target: one more than the entry's offset in bytes. -1 for one that
/// is not virtual. A virtual destructor takes the first two entries.
template <class Member>
std::ptrdiff_t tableEntryOf(Member member) {
  static_assert(std::is_member_function_pointer_v<Member>);
  std::uintptr_t first = 0;
  std::memcpy(&first, &member, sizeof first);
  if ((first & 1) == 0) return -1;
  return static_cast<std::ptrdiff_t>((first - 1) / sizeof(void*));
}

}  // namespace test
