#include "support/Ratio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

namespace bench {
namespace {

/// What the program gives when none of its rows matches.
constexpr int kNothingMatched = 3;

struct Row {
  std::string description;
  Target target;
  std::function<double()> measure;
};

std::vector<Row>& rows() {
  static std::vector<Row> all;
  return all;
}

/// Keeps the shortest time of a run and prints nothing.
struct BestTime : benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      seconds = std::min(seconds, run.real_accumulated_time / static_cast<double>(run.iterations));
    }
  }

  double seconds = std::numeric_limits<double>::infinity();
};

bool contains(const std::string& text, const std::string& word) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::ranges::search(text, word, {}, lower, lower).begin() != text.end() || word.empty();
}

void print(const Row& row, double ratio) {
  std::printf("%-76s %9.4g", row.description.c_str(), ratio);
  if (row.target.kind != Target::kNone) {
    const bool isFloor = row.target.kind == Target::kAtLeast;
    const bool met = isFloor ? ratio >= row.target.bound : ratio <= row.target.bound;
    std::printf("  %s %-6g %s", isFloor ? ">=" : "<=", row.target.bound, met ? "met" : "MISSED");
  }
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

Ratio::Ratio(std::string description, Target target, std::function<double()> measure) {
  rows().push_back({std::move(description), target, std::move(measure)});
}

double secondsPerCall(const std::function<void()>& work) {
  const auto loop = [&](benchmark::State& state) {
    for (auto _ : state) work();
  };
  benchmark::RegisterBenchmark("work", loop)->UseRealTime()->MinTime(0.1)->Repetitions(5);
  BestTime best;
  benchmark::RunSpecifiedBenchmarks(&best);
  benchmark::ClearRegisteredBenchmarks();
  return best.seconds;
}

}  // namespace bench

/// An argument picks the rows whose description contains it, in any case. The program's name
/// heads the rows that it prints; it says 3 when it has none to print.
int main(int argc, char** argv) {
  const std::string wanted = argc > 1 ? argv[1] : "";
  const std::string name = std::filesystem::path(argv[0]).filename().string();
  argc = 1;
  benchmark::Initialize(&argc, argv);
  bool printed = false;
  for (const auto& row : bench::rows()) {
    if (!bench::contains(row.description, wanted)) continue;
    if (!printed) std::fprintf(stderr, "== %s\n", name.c_str());
    printed = true;
    bench::print(row, row.measure());
  }
  return printed ? 0 : bench::kNothingMatched;
}
