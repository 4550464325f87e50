#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The least and the most of a benchmark's repetitions, for
// ComputeStatistics("min", least) and ("max", most) beside the mean and median.
inline double least(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
inline double most(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// One timed run per repetition, reported as milliseconds with the least and
// the most beside the mean and median: for benchmarks whose every run is a
// fresh process.
inline void oneRunPerRepetition(benchmark::internal::Benchmark* b) {
  b->UseManualTime()
      ->Iterations(1)
      ->ComputeStatistics("min", least)
      ->ComputeStatistics("max", most)
      ->ReportAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}
