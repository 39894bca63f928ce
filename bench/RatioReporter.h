#pragma once
// Prints Google Benchmark's usual table and keeps each run's time, so a program can end
// with the ratio it exists to report.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace dino::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // No colour codes: the last line is read by scripts.
  RatioReporter() : benchmark::ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  // The median of a benchmark run with repetitions, else its single run's time; 0 when it
  // did not run.
  double Median(const std::string& name) const {
    double single = 0;
    for (auto& [run, time] : times) {
      if (!run.starts_with(name)) continue;
      if (run.ends_with("_median")) return time;
      if (run == name) single = time;
    }
    return single;
  }
  std::map<std::string, double> times;
};

}  // namespace dino::bench
