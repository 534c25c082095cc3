// The cell tests and the hero's move decisions: how many a frame can afford.
#include <benchmark/benchmark.h>

#include "rules/HeroMove.h"
#include "support/TestContent.h"
#include "support/TestGame.h"

namespace {

void Ground(ug::TWorld& w) {
  w.MapMaxX = w.MapMaxY = 49;
  for (int x = 0; x < 50; ++x) w.LevelMap(x, 0, 1) = {"AGround", 1, -1, {-1, -1}, true};
  for (int y = 1; y < 20; ++y) w.TriggerMap(30, y, 1).Kind = ug::cell::SpringColumn;
}

void BM_TestCell(benchmark::State& state) {
  ug::test::TTestGame g;
  Ground(g->World);
  int x = 0, test = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ug::TestCell(*g, x, 1 + x % 20, 1, static_cast<ug::TCellTest>(test)));
    x = (x + 7) % 50;
    test = (test + 1) % 13;
  }
}
BENCHMARK(BM_TestCell);

// A refused move (the hero is busy) and an accepted turn, undone each time.
void BM_HeroMove(benchmark::State& state) {
  ug::test::TTestGame g;
  ug::test::LoadTestContent(*g);
  Ground(g->World);
  g->World.HeroX = 10;
  g->World.HeroY = 1;
  g->World.HeroZ = 1;
  ug::SetGameState(*g, ug::TGameState::Game);
  for (auto _ : state) {
    g->World.HeroAction = ug::maWait;
    g->World.HeroFacing = 0;
    benchmark::DoNotOptimize(ug::HeroMove(*g, ug::THeroInput::Right));
    benchmark::DoNotOptimize(ug::HeroMove(*g, ug::THeroInput::Left));
  }
}
BENCHMARK(BM_HeroMove);

}  // namespace

BENCHMARK_MAIN();
