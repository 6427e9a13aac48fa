#pragma once

#include <ucontext.h>

#include <cstdint>

/// What stands behind `platform::Fault` on Linux.
struct _EXCEPTION_POINTERS {
  std::uint32_t code;
  const ucontext_t* context;
};
