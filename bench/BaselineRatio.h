#pragma once
// Every benchmark here is measured against a baseline in the same run, the two interleaved: round
// after round, each side runs for about kRoundSeconds (the order swapping every round, so a drift
// of the machine's speed hits both alike), and each round gives one ratio. The benchmark reports
// the median of kRounds ratios as the counter "x_<baseline>", with the smallest and largest as
// "x_lo" and "x_hi" and the goal as "goal"; its time is the median of the measured side's rounds,
// and "cpu_us" the median CPU time of one step of it.
//
//   bench::Ratio("BM_StoreWrite", "raw_upsert", 1.2, [] {
//     auto setup = std::make_shared<...>();
//     return bench::Sides{[setup](int i) { baseline step i }, [setup](int i) { measured step i }};
//   });

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rollmaze::bench {

inline constexpr int kRounds = 9;
inline constexpr double kRoundSeconds = 0.15;
inline constexpr int kMinStepsPerRound = 3;

// One step of a side, given how many steps that side has run before (0, 1, 2, ... across rounds).
using Step = std::function<void(int)>;

struct Sides {
  // `report` adds counters once the rounds are done (what the steps saw, to show they did the work).
  Sides(Step baselineStep, Step measuredStep, std::function<void(benchmark::State&)> reportCounters = {})
      : baseline(std::move(baselineStep)), measured(std::move(measuredStep)), report(std::move(reportCounters)) {}
  Step baseline;
  Step measured;
  std::function<void(benchmark::State&)> report;
};

namespace detail {

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Round {
  double wall = 0, cpu = 0;  // seconds per step
};

// Runs `step` for about kRoundSeconds (at least kMinStepsPerRound steps), counting on from `done`.
inline Round RunRound(const Step& step, int& done) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  int steps = 0;
  std::chrono::duration<double> elapsed{};
  do {
    step(done++);
    ++steps;
    elapsed = Clock::now() - start;
  } while (steps < kMinStepsPerRound || elapsed.count() < kRoundSeconds);
  return {elapsed.count() / steps, (CpuSeconds() - cpuStart) / steps};
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

inline void RunPair(benchmark::State& state, const std::string& baseline, double goal,
                    const std::function<Sides()>& setup) {
  Sides sides = setup();
  std::vector<double> ratios, wall, cpu;
  for (auto _ : state) {
    int baselineDone = 0, measuredDone = 0;
    for (int round = 0; round < kRounds; ++round) {
      Round base, measured;
      if (round % 2 == 0) {
        base = RunRound(sides.baseline, baselineDone);
        measured = RunRound(sides.measured, measuredDone);
      } else {
        measured = RunRound(sides.measured, measuredDone);
        base = RunRound(sides.baseline, baselineDone);
      }
      ratios.push_back(base.wall > 0 ? measured.wall / base.wall : 0);
      wall.push_back(measured.wall);
      cpu.push_back(measured.cpu);
    }
    state.SetIterationTime(Median(wall));
  }
  state.counters["x_" + baseline] = Median(ratios);
  state.counters["x_lo"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["x_hi"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["goal"] = goal;
  state.counters["cpu_us"] = Median(cpu) * 1e6;
  if (sides.report) sides.report(state);
}

}  // namespace detail

// Registers benchmark `name`, measured against `baseline` (a short name for the counter) with the
// ratio's goal; `setup` builds both sides once, when the benchmark runs (not when it is filtered out).
inline benchmark::internal::Benchmark* Ratio(const std::string& name, const std::string& baseline, double goal,
                                             std::function<Sides()> setup) {
  return benchmark::RegisterBenchmark(name.c_str(),
                                      [baseline, goal, setup](benchmark::State& state) {
                                        detail::RunPair(state, baseline, goal, setup);
                                      })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace rollmaze::bench
