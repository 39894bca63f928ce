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
  std::map<std::string, double> times;
};

}  // namespace dino::bench
