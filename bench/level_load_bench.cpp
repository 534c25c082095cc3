// Loading a full-size level: 50 x 50 x 3 grid items, a model and a placement for every
// cell, from the Levels folder.
#include <benchmark/benchmark.h>

#include <string>

#include "rules/LevelStart.h"
#include "support/TestGame.h"

namespace {

std::string FullLevel() {
  std::string grid, models, placements;
  int n = 0;
  for (int z = 0; z < 3; ++z) {
    for (int y = 0; y < 50; ++y) {
      // n goes up by one a cell and names it in all three lists, which ties its lines together: x
      // 3, y 2, z 1 is 2500 + 100 + 3, AObj2603.
      for (int x = 0; x < 50; ++x, ++n) {
        const int kind = (x + y + z) % 5 == 0 ? 3 : 1;  // blocks and some stones
        const std::string name = "AObj" + std::to_string(n);
        grid += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                name + " " + std::to_string(kind) + " -1 -1 -1\r\n";
        models += name + " " + std::to_string(kind) + " 1 Ground01\r\n";
        placements += name + " " + std::to_string(x + 0.5) + " " + std::to_string(y) + " " +
                      std::to_string(z + 0.5) + " 0.01 90 0\r\n";
      }
    }
  }
  // A list is announced by its last index, not its length: 7,500 items give 7499, and the lone -1
  // lines are lists with nothing in them.
  const std::string count = std::to_string(n - 1) + "\r\n";
  return "VKTA 0.8 Exp\r\n49 49 1 1 1\r\n0 0 0\r\n-1\r\n" + count + grid + "-1\r\n" + count +
         models + count + placements;
}

void BM_LoadFullLevel(benchmark::State& state) {
  ug::test::TTestGame g;
  g.WriteFile("Levels/full.vkl", FullLevel());
  for (auto _ : state) {
    ug::LoadLevel(*g, "full.vkl", -1);
    benchmark::DoNotOptimize(g->World.LevelModels.size());
  }
  // The loop does not look at how a load ended. A refusal shows up as a message box, and without
  // this test it would pass for a very fast load.
  if (!g.Boxes.Shown.empty()) state.SkipWithError("the level was refused");
  state.counters["placements"] = static_cast<double>(g->World.SceneModels.size());
}
BENCHMARK(BM_LoadFullLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
