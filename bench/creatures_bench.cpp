// One frame of a level with thirty creatures deciding and moving: what the creatures cost.
#include <benchmark/benchmark.h>

#include "support/Scenario.h"

namespace {

// Six of each kind. Rollers fly about their room, walkers drop to their floor and patrol,
// chasers watch the hero's row, two evil mushrooms wake beside his walled cell and hop
// about while the rest sleep and watch, and running mushrooms decide every 0.02 s. The
// hero is walled in, out of everyone's reach.
constexpr char Level[] = R"(
layer 1:
  ##################################
  #.r..r..r..#.....w.....#..r..r..r#
  #..........#..w.....w..#.........#
  #####..#####...........#####..####
  #...w.....w...##...##......w.....#
  ##################################
  #.c..c..c...e#@#e...c..c..c......#
  ##################################
  #m.m.m.e.e.e.e..m.m.m............#
  ##################################
)";

void BM_CreatureFrame(benchmark::State& state) {
  ug::test::TScenario s(Level);
  s.Game->Session.HungerFrozen = true;
  s.Game->Random.Seed(1);
  s.Run(1.0);  // past the evil mushrooms' first moments
  for (auto _ : state) {
    s.Run(0.02);
    // The recording grows with every step; keep it from growing without end.
    if (s.World().ReplaySteps.size() > 100000) s.World().ReplaySteps.clear();
  }
  state.counters["creatures"] = static_cast<double>(s.World().Creatures.size());
  state.counters["steps"] = static_cast<double>(s.World().ReplaySteps.size());
}
BENCHMARK(BM_CreatureFrame);

}  // namespace

BENCHMARK_MAIN();
