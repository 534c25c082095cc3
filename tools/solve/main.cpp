// ugrak-solve: finds the shortest solution of levels with the real rules, headless.
//
//   ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] PACK.lp [LEVEL ...]
//   ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] --level FILE.vkl
//
// With --progress, "progress STATES SECONDS" lines come on standard output as a level's
// search starts and then about four times a second, for a program that runs the solver and
// shows how far it is.
//
// With --out, each solution found is written as DIR/NNN.ugr (the pack's solution format)
// and DIR/NNN.moves (a move list), and the recording is played back at 60 and 30 frames a
// second before it counts. Exit status 0 only when every level named is solved.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Moves.h"
#include "Solver.h"
#include "Verifier.h"
#include "Workspace.h"
#include "platform/Cp1251.h"
#include "platform/Files.h"
#include "replay/ReplayFiles.h"
#include "resources/LevelPacks.h"
#include "rules/LevelStart.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fputs(
      "usage: ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] PACK.lp [LEVEL ...]\n"
      "       ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] --level FILE.vkl\n",
      stderr);
  return 2;
}

// A line the program running the solver reads as it comes.
void PrintProgress(long states, double seconds) {
  std::printf("progress %ld %.2f\n", states, seconds);
  std::fflush(stdout);
}

// Where the level to solve comes from: a pack in the working folder, or the loose level
// copied there as Levels/level.vkl.
struct TSource {
  std::string Pack;  // file name in the working folder; empty for the loose level
  int Level = 1;
};

// The level loaded and in play; the loader's own message when it refuses it.
bool Load(ug::THeadless& h, const fs::path& data, const TSource& s, std::string* why) {
  ug::TGame& g = h.Game;
  if (!ug::LoadVerifierModels(g, data.string(), why)) return false;
  bool loaded = false;
  if (!s.Pack.empty()) {
    loaded = ug::LoadPackLevel(g, s.Pack, s.Level);
  } else {
    loaded = ug::LoadLooseLevel(g, "", s.Level);
  }
  if (!h.Services.Boxes.Shown.empty()) {
    *why = ug::FromCp1251(h.Services.Boxes.Shown.front().Text);
    return false;
  }
  if (!loaded) *why = "the level cannot be loaded";
  return loaded;
}

// Records the moves in a fresh game and plays the recording back at 60 and 30 frames a
// second; the failure, or empty with the replay text in *replay.
std::string Proof(const fs::path& work, const fs::path& data, const TSource& s, const std::vector<int>& moves,
                  const ug::TSolveOptions& o, std::string* replay) {
  std::string why;
  std::vector<ug::TReplay> steps;
  {
    ug::THeadless h(work);
    if (!Load(h, data, s, &why)) return why;
    if (!ug::RecordSolution(h.Game, h.Clock, moves, o)) return "the moves do not solve the level when played again";
    steps = h.Game.World.ReplaySteps;
    *replay = ug::ReplayText(h.Game);
  }
  for (double fps : {60.0, 30.0}) {
    ug::THeadless h(work);
    if (!Load(h, data, s, &why)) return why;
    h.Game.World.ReplaySteps = steps;
    ug::TVerifyOptions v;
    v.Fps = fps;
    const ug::TVerifyResult r = ug::VerifyLoadedSteps(h.Game, h.Clock, v);
    if (!r.Passed) return "the recording fails at " + std::to_string(static_cast<int>(fps)) + " fps: " + r.Reason;
  }
  return "";
}

bool WriteSolution(const fs::path& out, int level, const std::string& replay, const std::string& moves) {
  char stem[16];
  std::snprintf(stem, sizeof stem, "%03d", level);
  std::error_code ec;
  fs::create_directories(out, ec);
  return ug::WriteFileAtomically((out / (std::string(stem) + ".ugr")).string(), replay) &&
         ug::WriteFileAtomically((out / (std::string(stem) + ".moves")).string(), moves + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  ug::TSolveOptions options;
  std::string pack, levelFile, out;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--fps") options.Fps = std::atof(next().c_str());
    else if (a == "--max-states") options.MaxStates = std::atol(next().c_str());
    else if (a == "--seconds") options.Seconds = std::atof(next().c_str());
    else if (a == "--out") out = next();
    else if (a == "--level") levelFile = next();
    else if (a == "--progress") options.Progress = PrintProgress;
    else if (!a.empty() && a[0] == '-') return Usage();
    else if (pack.empty() && levelFile.empty()) pack = a;
    else levels.push_back(std::atoi(a.c_str()));
  }
  if (options.Fps <= 0 || options.MaxStates <= 0 || options.Seconds <= 0 || pack.empty() == levelFile.empty()) {
    return Usage();
  }

  const fs::path data = ug::DataFile();
  const ug::TWorkFolder folder("ugrak-solve", data);
  const fs::path& work = folder.Path();
  std::vector<TSource> sources;
  try {
    if (!pack.empty()) {
      const std::string name = fs::path(pack).filename().string();
      fs::copy_file(pack, work / name, fs::copy_options::overwrite_existing);
      if (levels.empty()) {
        ug::THeadless h(work);
        ug::ScanLevelPacks(h.Game);
        for (const auto& p : h.Game.Session.LevelPacks) {
          if (p.FileName == name) for (int n = 1; n <= p.LevelCount; ++n) levels.push_back(n);
        }
      }
      for (int level : levels) sources.push_back({name, level});
    } else {
      fs::copy_file(levelFile, work / "Levels" / ug::LooseLevelFile, fs::copy_options::overwrite_existing);
      sources.push_back({"", 1});
    }
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "ugrak-solve: %s\n", e.what());
    return 1;
  }

  int solved = 0, unsolved = 0, gaveUp = 0;
  for (const TSource& s : sources) {
    ug::TSolveResult r;
    std::string replay;
    // A solution counts once its recording plays back to the exit at both frame rates.
    options.Accept = [&](const std::vector<int>& moves) { return Proof(work, data, s, moves, options, &replay).empty(); };
    try {
      ug::THeadless h(work);
      if (!Load(h, data, s, &r.Why)) {
        r.Outcome = ug::TSolveOutcome::Refused;
      } else {
        r = ug::SolveLevel(h.Game, h.Clock, options);
      }
    } catch (const ug::TProcessExit&) {
      r.Outcome = ug::TSolveOutcome::Refused;
      r.Why = "the game stopped on this level";
    }
    std::puts(ug::SolveLine(s.Level, r).c_str());
    if (r.Outcome == ug::TSolveOutcome::Solved && !out.empty() &&
        !WriteSolution(out, s.Level, replay, ug::MoveWords(r.Moves, options.WaitSeconds))) {
      std::printf("level %d: cannot write the solution to %s\n", s.Level, out.c_str());
      r.Outcome = ug::TSolveOutcome::NoSolution;
    }
    std::fflush(stdout);
    switch (r.Outcome) {
      case ug::TSolveOutcome::Solved: ++solved; break;
      case ug::TSolveOutcome::GaveUp: ++gaveUp; break;
      default: ++unsolved; break;
    }
  }
  std::printf("%d solved, %d unsolved, %d gave up\n", solved, unsolved, gaveUp);
  return unsolved == 0 && gaveUp == 0 ? 0 : 1;
}
