#pragma once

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
