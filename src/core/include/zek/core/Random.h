#pragma once

#include "zek/core/Api.h"

namespace zek {

/// The next number, from 0 to 0x7FFF, of the process-wide generator, which every new `System`
/// reseeds. Any thread may call it.
ZEKCORE_API int rand();

ZEKCORE_API void srand(unsigned int seed);

}  // namespace zek
