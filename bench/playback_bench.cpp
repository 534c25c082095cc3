// Headless playback: how many simulated seconds a wall second plays, at 60 frames a second,
// with ten rolling monsters busy in a closed corridor above the hero's way to the exit.
#include <benchmark/benchmark.h>

#include "Verifier.h"
#include "support/Scenario.h"

namespace {

constexpr char Level[] = R"(
layer 1:
  ##############################
  #r.r.r.r.r.r.r.r.r.r.........#
  ##############################
  ..............................
  @..........................E..
  ##############################
)";

void BM_PlaybackToTheExit(benchmark::State& state) {
  double simulated = 0.0;
  std::string moves = "r";
  for (int i = 0; i < 27; ++i) moves += " r";
  moves += " 0.5 u";
  std::vector<ug::TReplay> steps;
  {
    ug::test::TScenario s(Level);
    ug::RecordMoves(*s.Game, s.Game.Clock, moves, {}, nullptr);
    steps = s.World().ReplaySteps;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ug::test::TScenario s(Level);
    s.World().ReplaySteps = steps;
    state.ResumeTiming();
    const ug::TVerifyResult r = ug::VerifyLoadedSteps(*s.Game, s.Game.Clock, {});
    if (!r.Passed) state.SkipWithError(r.Reason.c_str());
    simulated += r.Seconds;
  }
  state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaybackToTheExit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
