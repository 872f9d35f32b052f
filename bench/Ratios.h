#pragma once

// Runs the registered benchmarks and then prints, for each pair, the first's time over the
// second's, both taken from this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

inline int RunWithRatios(int argc, char** argv,
                         const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [measured, bound] : pairs) {
    if (reporter.Time(bound) > 0 && reporter.Time(measured) > 0) {
      std::printf("ratio %s / %s = %.2f\n", measured.c_str(), bound.c_str(),
                  reporter.Time(measured) / reporter.Time(bound));
    }
  }
  benchmark::Shutdown();
  return 0;
}
