// The level solver with the game's own models: states reached per second on a mid-size
// level at 60 and 30 frames a second, and the time to solve every tutorial level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <variant>

#include "notation/LevelNotation.h"
#include "Solver.h"
#include "Verifier.h"
#include "Workspace.h"
#include "platform/Files.h"
#include "rules/LevelStart.h"

namespace {

namespace fs = std::filesystem;

// The mid-size level: the caves' rollers in their shafts, 20 x 12, about 30,000 states.
const fs::path MidSize = fs::path(UG_SOURCE_DIR) / "data/levels/caves/008.txt";

const fs::path Data = fs::path(UG_GAME_DIR) / "data.hdp";

void BM_SolverStatesPerSecond(benchmark::State& state) {
  const ug::TWorkFolder folder("bench-solver", Data);
  const std::optional<std::string> notation = ug::ReadWholeFile(MidSize.string());
  if (!notation) {
    state.SkipWithError("no mid-size level");
    return;
  }
  const auto compiled = ug::CompileLevelNotation(*notation);
  if (const auto* error = std::get_if<ug::TNotationError>(&compiled)) {
    state.SkipWithError(ug::Describe(*error).c_str());
    return;
  }
  ug::WriteFileAtomically((folder.Path() / "Levels" / "level.vkl").string(), std::get<ug::TCompiledLevel>(compiled).Text);
  double states = 0.0, seconds = 0.0;
  for (auto _ : state) {
    // Each iteration searches a newly built game, so nothing one search leaves behind reaches the
    // next. Building it and loading the models and the level happen with the timer stopped, which
    // leaves the search as the measured time.
    state.PauseTiming();
    ug::THeadless h(folder.Path());
    std::string why;
    ug::LoadVerifierModels(h.Game, Data.string(), &why);
    ug::LoadLevel(h.Game, "level.vkl", -1);
    state.ResumeTiming();
    ug::TSolveOptions o;
    o.Fps = static_cast<double>(state.range(0));
    const ug::TSolveResult r = ug::SolveLevel(h.Game, h.Clock, o);
    states += static_cast<double>(r.States);
    seconds += r.Seconds;
  }
  // The rate divides by the seconds the solver itself reports, not by the benchmark's timer; a
  // total of zero gives 0 instead of a division by zero.
  state.counters["states_per_s"] = seconds > 0 ? states / seconds : 0.0;
  state.counters["states"] = states / static_cast<double>(state.iterations());
}
// Each Arg arrives as state.range(0), the frame rate. Without a fixed count the library would
// repeat until it had enough timed seconds, paying for the untimed setup each time.
BENCHMARK(BM_SolverStatesPerSecond)->Arg(60)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SolveEveryTutorialLevel(benchmark::State& state) {
  const ug::TWorkFolder folder("bench-solver", Data);
  // The pack is opened below by its bare name, from the work folder. copy_file throws when the
  // target exists, so the folder must not hold one yet.
  fs::copy_file(fs::path(UG_GAME_DIR) / "tutorial.lp", folder.Path() / "tutorial.lp");
  double searching = 0.0;
  for (auto _ : state) {
    for (int level = 1; level <= 14; ++level) {
      state.PauseTiming();
      ug::THeadless h(folder.Path());
      std::string why;
      ug::LoadVerifierModels(h.Game, Data.string(), &why);
      const bool loaded = ug::LoadPackLevel(h.Game, "tutorial.lp", level);
      state.ResumeTiming();
      const ug::TSolveResult r = ug::SolveLevel(h.Game, h.Clock, {});
      // One level that fails to load or to solve turns the whole benchmark into an error, as its
      // time would not compare with a full pass.
      if (!loaded || r.Outcome != ug::TSolveOutcome::Solved) state.SkipWithError("a tutorial level was not solved");
      searching += r.Seconds;
    }
  }
  // Seconds to search all fourteen levels once, averaged over the passes.
  state.counters["search_s"] = searching / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveEveryTutorialLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
