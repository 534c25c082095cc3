// One frame of a full level's work: the frame driver in play plus the scene's progress for
// 400 actors, 20 of them animated creatures with per-frame handlers.
#include <benchmark/benchmark.h>

#include <string>

#include "app/FrameDriver.h"
#include "platform/Actor.h"
#include "support/TestGame.h"

namespace {

// Builds the whole scene before the state loop, so only the clock step and the cadencer's tick are
// timed; the actors keep their positions and directions from one iteration to the next.
void BM_PlayFrame(benchmark::State& state) {
  ug::test::TTestGame g;
  ug::TGame& game = *g;
  ug::InstallFrameDriver(game);
  ug::TWorld& w = game.World;
  w.MapMaxX = w.MapMaxY = 49;
  w.HeroX = w.HeroY = 10;
  w.HeroZ = 1;
  // Fills the cell right under the hero's (10, 10, 1), so he has ground to wait on.
  w.LevelMap(10, 9, 1).Occupied = true;
  w.HeroAction = ug::maWait;
  ug::SetGameState(game, ug::TGameState::Game);
  game.Form.Hero->Actor.Animation = "BOTH_STAY1";
  for (int i = 0; i < 380; ++i) {
    ug::TSceneNode& a = game.Form.MapGroup->AddChild(ug::TNodeKind::Actor, "AScenery" + std::to_string(i));
    // Rows of 50: the integer division picks the row, so actor 120 stands at x 20.5, y 2, and the
    // last, 379, at x 29.5, y 7.
    a.Position = {static_cast<float>(i % 50) + 0.5f, static_cast<float>(i / 50), 1.5f};
  }
  for (int i = 0; i < 20; ++i) {
    ug::TSceneNode& m = game.Form.CreatureGroup->AddChild(ug::TNodeKind::Actor, "AMonster" + std::to_string(i));
    m.Position = {static_cast<float>(i * 2) + 0.5f, 30.0f, 1.5f};
    ug::AddAnimation(m, "BOTH_WALK", 0, 39);
    ug::SwitchToAnimation(m, "BOTH_WALK", false);
    m.Actor.Mode = ug::TAnimationMode::Loop;
    m.Actor.FrameInterval = 70;
    m.OnFrameChanged = [](ug::TSceneNode& self, int frame) { self.Tag = frame; };
    m.OnProgress = [](ug::TSceneNode& self, double dt, double) {
      // A walker pacing between two cells.
      self.Position.x += (self.TagFloat > 0 ? 1.0f : -1.0f) * static_cast<float>(dt);
      if (self.Position.x > 40.0f || self.Position.x < 1.0f) self.TagFloat = -self.TagFloat;
    };
    // The sign is the walking direction. It must not be zero, which counts as left and stays zero
    // when negated.
    m.TagFloat = 1.0;
  }
  game.Cadencer.SetEnabled(true);
  double clock = 0.0;
  for (auto _ : state) {
    // Simulated time, a sixtieth of a second per iteration however long the tick really takes.
    clock += 1.0 / 60.0;
    game.Cadencer.Tick(clock, game.Scene);
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
