// Frames per second of the real renderer at 1024 × 768 with a full level: the shipped
// content, a wide level with every kind of object, snow and spring flames, the game's
// frame and the drawing, through SDL's offscreen driver (Mesa's software renderer here).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>

#include "notation/LevelNotation.h"
#include "app/Application.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/TestGame.h"
#include "ui/Dialogs.h"
#include "resources/LevelLoader.h"

namespace ug {
namespace {

constexpr char FullLevel[] = R"(snow: 60
layer 0:
  &..&..&..&..&..&..&..&..&..&..&..&..&..&
  ........................................
  ..%...%...%...%...%...%...%...%...%...%.
  ........................................
  ########################################
layer 1:
  ........................................
  ........................................
  ..S...B.....M.......C..........L........
  .####..###.====.^..####..S...~~~~...E...
  ..................S.......c.....w.......
  .@...r....SS..B.....m...e......S.._.....
  ########################################
layer 2:
  |...*...+...|...*...+...|...*...+...|...
  ########################################
)";

void BM_DrawFullLevel(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlWindow window("bench", 1024, 768, false);
  if (!window.Ready()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  GlRenderer renderer;
  test::TTestGame t;
  std::filesystem::copy_file(std::filesystem::path(UG_GAME_DIR) / "data.hdp", t.Folder / "data.hdp");
  t.WriteFile("config.ini", "[options]\r\nfull_screen=0\r\nscreen_width=1024\r\nscreen_height=768\r\n");
  TApplication app(t.Platform, t.Folder.string());
  TGame& g = app.Game();
  // The whole loading sequence, then the intro's logos to the end.
  for (int i = 0; i < 60 * 12; ++i) {
    t.Clock.Advance(1.0 / 60.0);
    g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
  }
  const auto level = CompileLevelNotation(FullLevel, {.OpenEdges = true});
  if (!std::holds_alternative<TCompiledLevel>(level)) {
    state.SkipWithError("the level does not compile");
    return;
  }
  t.WriteFile("Levels/full.vkl", std::get<TCompiledLevel>(level).Text);
  PlayLevel(g, "full.vkl", -1);  // the in-game screen, as a level started from the menu
  int objects = 0;
  double triangles = 0;
  std::vector<const TSceneNode*> stack{&g.Scene.Root()};
  while (!stack.empty()) {
    const TSceneNode* n = stack.back();
    stack.pop_back();
    const TSceneNode* shape = n->Kind == TNodeKind::Proxy ? n->Master : n;
    if (shape && shape->Actor.Model) {
      ++objects;
      triangles += static_cast<double>(shape->Actor.Model->Indices.size()) / 3;
    }
    for (int i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
  }
  for (auto _ : state) {
    t.Clock.Advance(1.0 / 60.0);
    g.Cadencer.Tick(t.Clock.Seconds(), g.Scene);
    renderer.Draw(g.RenderView(), 1024, 768);
    window.Swap();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = objects;
  state.counters["triangles"] = triangles;
}
BENCHMARK(BM_DrawFullLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace ug

BENCHMARK_MAIN();
