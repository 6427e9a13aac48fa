#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

/// A caller's own value, passed through untouched and wide enough for a pointer.
/// It is `unsigned long` wherever that can hold one.
using UserWord =
    std::conditional_t<sizeof(unsigned long) >= sizeof(void*), unsigned long, std::uintptr_t>;

}  // namespace platform
