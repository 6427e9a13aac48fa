#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

/// Speed is reported as a ratio against a floor measured in the same run, beside its target.
namespace bench {

struct Target {
  enum { kNone, kAtLeast, kAtMost } kind = kNone;
  double bound = 0;
};

constexpr Target atLeast(double bound) {
  return {Target::kAtLeast, bound};
}
constexpr Target atMost(double bound) {
  return {Target::kAtMost, bound};
}

/// One row of the report. Define it at namespace scope; the program measures each in turn.
struct Ratio {
  Ratio(std::string description, Target target, std::function<double()> measure);
};

/// The wall-clock seconds that one call of `work` takes: the best of a few repetitions.
double secondsPerCall(const std::function<void()>& work);

}  // namespace bench
