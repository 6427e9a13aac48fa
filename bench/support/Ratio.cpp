#include "support/Ratio.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <time.h>
#else
#include <windows.h>
#endif

#include "support/FullSpeed.h"
#include "support/Loopback.h"
#ifdef __linux__
#include "support/Served.h"
#endif

namespace bench {
namespace {

/// What the program gives when none of its rows matches.
constexpr int kNothingMatched = 3;

using Clock = std::chrono::steady_clock;

/// What a row measured: the ratios that it reports, and how many more turns it set aside.
struct Outcome {
  Series ratios;
  int setAside = 0;
  /// Whether too few turns came at the program's full speed, so that they were judged by the row's
  /// own usual speed instead; and whether too few came at that too, so that all are given.
  bool ownSpeed = false;
  bool slowed = false;
  /// Whether the row was measured once more after the others, too few of its first turns having
  /// come at full speed, and which of the two measurements these turns are.
  enum { kOnce, kMeasuredAgain, kTooFewAgain } again = kOnce;
};

struct Row {
  std::string description;
  Target target;
  std::function<Outcome()> measure;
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

/// The seconds of the probe's two pieces of fixed work, over tables that fit in the processor's
/// second-level cache: sums through loads, multiplications and additions that do not wait on each
/// other; and a walk that takes one of three ways at each step, by bits 8 and 9 of words from a
/// linear recurrence. Those bits repeat every 1,024 words, and the walk takes about a cycle a step:
/// the processor foresees its ways. Thread processor time on Linux, so that a slice taken by
/// another thread on the same processor does not count; Windows offers nothing that fine, so there
/// it is the time that passes.
Work probeWork() {
  static const std::vector<std::uint32_t> table = [] {
    std::vector<std::uint32_t> values(1 << 14);
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<std::uint32_t>(i * 2654435761u);
    }
    return values;
  }();
  static const std::vector<std::uint32_t> words = [] {
    std::vector<std::uint32_t> values(1 << 14);
    std::uint32_t state = 1;
    for (std::uint32_t& value : values) {
      state = state * 1664525u + 1013904223u;
      value = state;
    }
    return values;
  }();
#ifdef __linux__
  const auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  };
#else
  const auto now = [] {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  };
#endif
  constexpr int kPlainRounds = 120;
  constexpr int kBranchingRounds = 30;
  const double start = now();
  std::uint64_t a = 0, b = 1, c = 2, d = 3;
  for (int round = 0; round < kPlainRounds; ++round) {
    for (std::size_t i = 0; i < table.size(); i += 4) {
      a += table[i] * 3ull;
      b ^= table[i + 1] + a;
      c += table[i + 2] >> 3;
      d += table[i + 3] * b;
    }
  }
  const double plainEnd = now();
  std::uint64_t walked = 0;
  for (int round = 0; round < kBranchingRounds; ++round) {
    for (const std::uint32_t word : words) {
      // The empty statements keep each way a branch of its own, never a choice among values.
      if (word & 0x100) {
        walked += word >> 3;
        asm volatile("" : "+r"(walked));
      } else if (word & 0x200) {
        walked ^= word;
        asm volatile("" : "+r"(walked));
      } else {
        walked -= word * 7ull;
        asm volatile("" : "+r"(walked));
      }
    }
  }
  const double end = now();
  benchmark::DoNotOptimize(a + b + c + d + walked);
  return {plainEnd - start, end - plainEnd};
}

/// The probe on the processor of the calling thread, which it keeps meanwhile. A thread that
/// moves between the probes of a turn has its turn set aside.
Probe probeHere() {
#ifdef __linux__
  const int processor = sched_getcpu();
#else
  const int processor = static_cast<int>(GetCurrentProcessorNumber());
#endif
  return {processor, probeWork()};
}

/// How long the program looks for the processors' full speed before its first row. A spell of
/// slowness can outlast it, so the probes of every turn of every row go on seeking a faster one.
constexpr double kCalibrationSeconds = 3;
constexpr auto kCalibrationPause = std::chrono::milliseconds(10);

/// The fastest time of each piece of the probe in the whole program, first sought on each of the
/// processors that the program may use in turn, the calling thread given back the processors that
/// it had.
Work& fastestProbe() {
  static Work fastest = [] {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Work least{kNever, kNever};
    const auto start = Clock::now();
#ifdef __linux__
    cpu_set_t had;
    if (pthread_getaffinity_np(pthread_self(), sizeof had, &had) != 0) return least;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kCalibrationSeconds) {
      for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (!CPU_ISSET(processor, &had)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
        least = fastestOf(least, probeWork());
      }
      std::this_thread::sleep_for(kCalibrationPause);
    }
    pthread_setaffinity_np(pthread_self(), sizeof had, &had);
#else
    DWORD_PTR had = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &had, &system)) return least;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kCalibrationSeconds) {
      for (DWORD_PTR bit = 1; bit != 0; bit <<= 1) {
        if ((had & bit) == 0) continue;
        SetThreadAffinityMask(GetCurrentThread(), bit);
        least = fastestOf(least, probeWork());
      }
      std::this_thread::sleep_for(kCalibrationPause);
    }
    SetThreadAffinityMask(GetCurrentThread(), had);
#endif
    return least;
  }();
  return fastest;
}

Outcome interleave(const std::function<Sides()>& make) {
  std::vector<ProbedTurn> turns;
  fastestProbe();
  const auto start = Clock::now();
  for (int set = 1;; ++set) {
    {
      const Sides sides = make();
      // The first turn fills caches and settles the number of calls of each side.
      sides.over();
      sides.under();
      Probe before = probeHere();
      for (int turn = 0; turn < kTurnsPerSet; ++turn) {
        const double over = sides.over();
        const double ratio = over / sides.under();
        const Probe after = probeHere();
        fastestProbe() = fastestOf(fastestProbe(), fastestOf(before.seconds, after.seconds));
        turns.push_back({ratio, before, after});
        before = after;
      }
    }
    const std::chrono::duration<double> spent = Clock::now() - start;
    const Series kept = fullSpeedRatios(turns, fastestProbe());
    const bool steady =
        kept.size() >= kFewestSteadyTurns && Summary(kept).spread() <= kSteadySpread;
    if (hasTurnsEnough(set, spent.count(), kept.size(), steady)) break;
  }
  Series kept = fullSpeedRatios(turns, fastestProbe());
  const bool ownSpeed = kept.size() < kFewestReported;
  if (ownSpeed) kept = usualSpeedRatios(turns);
  if (kept.size() < kFewestReported) {
    Series all;
    for (const ProbedTurn& turn : turns) all.push_back(turn.ratio);
    return {std::move(all), 0, true, true};
  }
  const int setAside = static_cast<int>(turns.size() - kept.size());
  return {std::move(kept), setAside, ownSpeed, false};
}

void print(const Row& row, const Outcome& outcome) {
  if (outcome.ratios.empty()) {
    std::printf("%s\n    no turns\n", row.description.c_str());
    std::fflush(stdout);
    return;
  }
  const Summary summary(outcome.ratios);
  std::printf("%s\n    %10.4g", row.description.c_str(), summary.median);
  if (summary.turns > 1) {
    const double median = summary.median != 0 ? summary.median : 1;
    std::printf("  quartiles %+5.1f %% %+5.1f %%, %2d turns",
                100 * (summary.lower - summary.median) / median,
                100 * (summary.upper - summary.median) / median, summary.turns);
    if (outcome.slowed) {
      std::printf(", none at full speed");
    } else if (outcome.ownSpeed) {
      std::printf(", by its own speed");
    }
    if (outcome.setAside > 0) std::printf(", %d set aside", outcome.setAside);
    if (outcome.again == Outcome::kMeasuredAgain) {
      std::printf(", measured again");
    } else if (outcome.again == Outcome::kTooFewAgain) {
      std::printf(", too few at its own speed when measured again");
    }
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
  rows().push_back({std::move(description), target,
                    [figure = std::move(figure)] { return Outcome{{figure()}}; }});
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

PinnedWhile::PinnedWhile(int index) {
#ifdef __linux__
  cpu_set_t had;
  if (pthread_getaffinity_np(pthread_self(), sizeof had, &had) != 0) CPU_ZERO(&had);
  giveBack_ = [had] {
    if (CPU_COUNT(&had) > 0) pthread_setaffinity_np(pthread_self(), sizeof had, &had);
  };
#else
  DWORD_PTR process = 0, system = 0, had = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) {
    had = SetThreadAffinityMask(GetCurrentThread(), process);
  }
  giveBack_ = [had] {
    if (had != 0) SetThreadAffinityMask(GetCurrentThread(), had);
  };
#endif
  pinToProcessor(index);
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
/// heads the rows that it prints; it says 3 when it has none to print. Started by a row to measure
/// one of its sides, it serves that side alone.
int main(int argc, char** argv) {
  bench::allowEveryDescriptor();
#ifdef __linux__
  if (const int status = bench::serveIfAsked(); status >= 0) return status;
#endif
  const std::string wanted = argc > 1 ? argv[1] : "";
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  bool printed = false;
  // A row with a target that found too few turns at full speed is measured once more after the
  // others, since a spell of slowness can outlast a row; it gives the later figure unless that one,
  // and not the first, found too few turns even at its own usual speed.
  std::vector<std::pair<const bench::Row*, bench::Outcome>> again;
  for (const auto& row : bench::rows()) {
    if (!bench::contains(row.description, wanted)) continue;
    if (!printed) std::fprintf(stderr, "== %s\n", name.c_str());
    printed = true;
    bench::Outcome outcome = row.measure();
    if (outcome.ownSpeed && row.target.kind != bench::Target::kNone) {
      again.emplace_back(&row, std::move(outcome));
    } else {
      bench::print(row, outcome);
    }
  }
  for (auto& [row, first] : again) {
    bench::Outcome later = row->measure();
    if (later.slowed && !first.slowed) {
      first.again = bench::Outcome::kTooFewAgain;
      bench::print(*row, first);
    } else {
      later.again = bench::Outcome::kMeasuredAgain;
      bench::print(*row, later);
    }
  }
  return printed ? 0 : bench::kNothingMatched;
}
