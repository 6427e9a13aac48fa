#pragma once

#include <cstddef>
#include <functional>

namespace test {

/// Runs `work` on a new thread with a stack of `bytes`, and waits for it to end.
void runOnStack(std::size_t bytes, const std::function<void()>& work);

}  // namespace test
