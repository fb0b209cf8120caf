#pragma once
// Every benchmark here runs beside a baseline measured in the same run. The baseline records its
// wall seconds per iteration under a name; the measured benchmark then reports the counter
// "x_<name>", its own seconds divided by the baseline's (absent when the baseline was filtered out).

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace rollmaze::bench {

// Runs the benchmark loop, calling body(i) with the iteration number; returns wall seconds per iteration.
template <class Body>
double TimedLoop(benchmark::State& state, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  int i = 0;
  for (auto _ : state) body(i++);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
}

inline std::map<std::string, double>& Baselines() {
  static std::map<std::string, double> baselines;
  return baselines;
}

inline void RecordBaseline(const std::string& name, double seconds) { Baselines()[name] = seconds; }

inline void ReportRatio(benchmark::State& state, const std::string& name, double seconds) {
  auto it = Baselines().find(name);
  if (it != Baselines().end() && it->second > 0) state.counters["x_" + name] = seconds / it->second;
}

}  // namespace rollmaze::bench
