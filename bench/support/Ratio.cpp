#include "support/Ratio.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace bench {
namespace {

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

/// An argument picks the rows whose description contains it.
int main(int argc, char** argv) {
  const std::string wanted = argc > 1 ? argv[1] : "";
  argc = 1;
  benchmark::Initialize(&argc, argv);
  for (const auto& row : bench::rows()) {
    if (row.description.find(wanted) != std::string::npos) bench::print(row, row.measure());
  }
}
