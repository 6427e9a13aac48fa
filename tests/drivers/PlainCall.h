#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <type_traits>

namespace test {

#if defined(_WIN32) && defined(__i386__)
/// Calls `function` with the words pushed as C pushes them, cleans them up as a C caller does, and
/// tells in `moved` how far the stack pointer then lies from where it was: a callee that took the
/// words off itself, as a standard-call one does, leaves it 4 bytes a word too high.
extern "C" std::uint32_t testCallPlain(const void* function, const std::uint32_t* words, int count,
                                       std::int32_t* moved);
#endif

/// Calls a plain C function that was found by name, and on 32-bit Windows checks that it used the C
/// calling convention: any other leaves the stack corrupted. The arguments are words.
template <class Result, class... Arguments>
Result callPlain(Result (*function)(Arguments...), Arguments... arguments) {
#if defined(_WIN32) && defined(__i386__)
  static_assert(((sizeof(Arguments) == 4) && ...));
  const std::uint32_t words[] = {std::bit_cast<std::uint32_t>(arguments)..., 0};
  std::int32_t moved = 0;
  const std::uint32_t result =
      testCallPlain(reinterpret_cast<const void*>(function), words, sizeof...(Arguments), &moved);
  EXPECT_EQ(moved, 0) << "the function left the stack " << moved << " bytes off";
  if constexpr (std::is_same_v<Result, bool>) {
    return (result & 0xff) != 0;
  } else if constexpr (!std::is_void_v<Result>) {
    return static_cast<Result>(result);
  }
#else
  return function(arguments...);
#endif
}

/// A plain C function, found by name, that `callPlain` calls.
template <class Signature>
class PlainFunction;

template <class Result, class... Arguments>
class PlainFunction<Result(Arguments...)> {
 public:
  PlainFunction(Result (*function)(Arguments...) = nullptr) : function_(function) {}

  explicit operator bool() const { return function_ != nullptr; }
  Result operator()(Arguments... arguments) const { return callPlain(function_, arguments...); }

 private:
  Result (*function_)(Arguments...);
};

}  // namespace test
