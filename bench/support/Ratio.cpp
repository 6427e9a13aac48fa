#include "support/Ratio.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#else
#include <windows.h>
#endif

namespace bench {
namespace {

/// What the program gives when none of its rows matches.
constexpr int kNothingMatched = 3;

/// A row's sides are made afresh for each set of turns, since where their memory and their
/// connections happen to lie weighs on them as much as a moment's noise. A row takes at least
/// `kFewestSets`, and more while its quartiles lie further than `kSteadySpread` apart, until
/// `kMostSets` or `kBudgetSeconds`.
constexpr int kTurnsPerSet = 5;
constexpr int kFewestSets = 3;
constexpr int kMostSets = 8;
constexpr double kSteadySpread = 0.05;
constexpr double kBudgetSeconds = 40;

using Clock = std::chrono::steady_clock;

struct Row {
  std::string description;
  Target target;
  std::function<Series()> measure;
};

std::vector<Row>& rows() {
  static std::vector<Row> all;
  return all;
}

bool contains(const std::string& text, const std::string& word) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::ranges::search(text, word, {}, lower, lower).begin() != text.end() || word.empty();
}

/// The value below which `share` of the sorted `values` lie, between neighbours.
double quantile(const Series& sorted, double share) {
  const double position = share * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (sorted[above] - sorted[below]) * (position - static_cast<double>(below));
}

struct Summary {
  double median = 0, lower = 0, upper = 0;
  int turns = 0;

  explicit Summary(Series values) : turns(static_cast<int>(values.size())) {
    std::ranges::sort(values);
    median = quantile(values, 0.5);
    lower = quantile(values, 0.25);
    upper = quantile(values, 0.75);
  }

  /// The interquartile range as a share of the median.
  double spread() const { return median != 0 ? (upper - lower) / median : 0; }
};

Series interleave(const std::function<Sides()>& make) {
  Series ratios;
  const auto start = Clock::now();
  for (int set = 1; set <= kMostSets; ++set) {
    {
      const Sides sides = make();
      // The first turn fills caches and settles the number of calls of each side.
      sides.over();
      sides.under();
      for (int turn = 0; turn < kTurnsPerSet; ++turn) {
        const double over = sides.over();
        ratios.push_back(over / sides.under());
      }
    }
    if (set < kFewestSets) continue;
    const std::chrono::duration<double> spent = Clock::now() - start;
    if (Summary(ratios).spread() <= kSteadySpread || spent.count() > kBudgetSeconds) break;
  }
  return ratios;
}

void print(const Row& row, const Series& series) {
  const Summary summary(series);
  std::printf("%s\n    %10.4g", row.description.c_str(), summary.median);
  if (summary.turns > 1) {
    const double median = summary.median != 0 ? summary.median : 1;
    std::printf("  quartiles %+5.1f %% %+5.1f %%, %2d turns",
                100 * (summary.lower - summary.median) / median,
                100 * (summary.upper - summary.median) / median, summary.turns);
  } else {
    std::printf("%37s", "");
  }
  if (row.target.kind != Target::kNone) {
    const bool isFloor = row.target.kind == Target::kAtLeast;
    const bool met =
        isFloor ? summary.median >= row.target.bound : summary.median <= row.target.bound;
    std::printf("  %s %-6g %s", isFloor ? ">=" : "<=", row.target.bound, met ? "met" : "MISSED");
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

Ratio::Ratio(std::string description, Target target, std::function<Sides()> sides) {
  rows().push_back(
      {std::move(description), target, [sides = std::move(sides)] { return interleave(sides); }});
}

Ratio::Ratio(std::string description, Target target, std::function<double()> figure) {
  rows().push_back(
      {std::move(description), target, [figure = std::move(figure)] { return Series{figure()}; }});
}

Ratio::Ratio(std::string description, Target target, std::function<Series()> series) {
  rows().push_back({std::move(description), target, std::move(series)});
}

Sample secondsPerCall(std::function<void()> work, double minimumSeconds) {
  // Shared by the copies that std::function makes, so that all keep the settled number.
  auto calls = std::make_shared<long>(0);
  return [work = std::move(work), minimumSeconds, calls] {
    const auto timeOf = [&](long count) {
      const auto start = Clock::now();
      for (long i = 0; i < count; ++i) work();
      return std::chrono::duration<double>(Clock::now() - start).count();
    };
    if (*calls > 0) return timeOf(*calls) / static_cast<double>(*calls);
    for (long count = 1;; count *= 2) {
      const double seconds = timeOf(count);
      if (seconds >= minimumSeconds) {
        *calls = count;
        return seconds / static_cast<double>(count);
      }
    }
  };
}

Sample constant(double value) {
  return [value] { return value; };
}

Series repeat(const Sample& sample, int count) {
  sample();
  Series samples(count);
  for (double& value : samples) value = sample();
  return samples;
}

void pinToProcessor(int index) {
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) == 0) return;
  int wanted = index % CPU_COUNT(&allowed);
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (!CPU_ISSET(processor, &allowed) || wanted-- > 0) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    return;
  }
#else
  DWORD_PTR allowed = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) || allowed == 0) return;
  int count = 0;
  for (DWORD_PTR rest = allowed; rest != 0; rest &= rest - 1) ++count;
  int wanted = index % count;
  for (DWORD_PTR bit = 1; bit != 0; bit <<= 1) {
    if ((allowed & bit) == 0 || wanted-- > 0) continue;
    SetThreadAffinityMask(GetCurrentThread(), bit);
    return;
  }
#endif
}

std::shared_ptr<void> atEnd(std::function<void()> last) {
  return {nullptr, [last = std::move(last)](void*) { last(); }};
}

double median(Series values) {
  std::ranges::sort(values);
  return quantile(values, 0.5);
}

}  // namespace bench

/// An argument picks the rows whose description contains it, in any case. The program's name
/// heads the rows that it prints; it says 3 when it has none to print.
int main(int argc, char** argv) {
  const std::string wanted = argc > 1 ? argv[1] : "";
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  bool printed = false;
  for (const auto& row : bench::rows()) {
    if (!bench::contains(row.description, wanted)) continue;
    if (!printed) std::fprintf(stderr, "== %s\n", name.c_str());
    printed = true;
    bench::print(row, row.measure());
  }
  return printed ? 0 : bench::kNothingMatched;
}
