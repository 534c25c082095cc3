// ugrak-verify: plays level solutions headless and says which end at the exit.
//
//   ugrak-verify [--fps N] PACK.lp [LEVEL ...]
//   ugrak-verify [--fps N] --level FILE.vkl --replay FILE.ugr
//   ugrak-verify [--fps N] --level FILE.vkl --record "MOVES" --out FILE.ugr [--pack NAME --number N]
//
// Models come from data.hdp beside this program; the log and temp files go to a temporary
// working folder. A file that cannot be read, or a pack the game would not list, stops it
// with status 1 before anything is played; words it does not take, with status 2.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "ToolMain.h"
#include "Verifier.h"
#include "VerifyCommand.h"
#include "Workspace.h"
#include "platform/Files.h"
#include "replay/ReplayFiles.h"
#include "world/Game.h"

namespace fs = std::filesystem;

namespace {

using ug::THeadless;

constexpr char Tool[] = "ugrak-verify";

// Plays the level and its solution: the pack's own, the replay file, or the move list
// recorded into the output file.
ug::TVerifyResult Play(THeadless& h, const ug::TVerifyCommand& c, const ug::TLevelSource& s, const fs::path& work) {
  ug::TGame& g = h.Game;
  if (!s.Pack.empty()) {
    ug::LoadSolution(g);
    return ug::VerifyLoadedSteps(g, h.Clock, c.Options);
  }
  if (c.Record) {
    ug::TVerifyResult r;
    if (!ug::RecordMoves(g, h.Clock, c.Moves, c.Options, &r.Reason)) return r;
    const std::string replay = ug::ReplayText(g);
    if (!ug::WriteFileAtomically(c.Out, replay) ||
        !ug::WriteFileAtomically((work / (std::string(ug::ReplayName) + ".ugr")).string(), replay)) {
      r.Reason = "cannot write " + c.Out;
      return r;
    }
    // The recording passes only when playing it back takes the hero out by the exit.
    ug::LoadLooseLevel(g, s.PackName, s.Level);
  }
  ug::SetGameState(g, ug::TGameState::Game);
  ug::LoadReplay(g, ug::ReplayName, false);
  return ug::VerifyLoadedSteps(g, h.Clock, c.Options);
}

int Run(const ug::TVerifyCommand& c) {
  const fs::path data = ug::DataFile();
  const ug::TWorkFolder folder("ugrak-verify", data);
  const fs::path& work = folder.Path();
  const ug::TStagedLevels staged = ug::StageVerifyCommand(c, work);
  if (!staged.Error.empty()) return ug::ToolError(Tool, staged.Error);

  int passed = 0, failed = 0;
  double simulated = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (const ug::TLevelSource& s : staged.Levels) {
    THeadless h(work);
    ug::TVerifyResult r;
    try {
      std::string why;
      if (!ug::LoadLevelSource(h, data.string(), s, &why)) {
        r.Reason = "load error: " + why;
      } else {
        r = Play(h, c, s, work);
      }
    } catch (const ug::TProcessExit&) {
      r.Reason = "the game crashed (see " + (work / "log.txt").string() + ")";
    }
    std::puts(ug::ResultLine(s.Level, r).c_str());
    (r.Passed ? passed : failed)++;
    simulated += r.Seconds;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d passed, %d failed\n", passed, failed);
  std::printf("simulation speed: %.0f simulated seconds per wall second\n", wall > 0 ? simulated / wall : 0.0);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return ug::ToolMain(argc, argv, Tool, ug::VerifyUsage, &ug::ParseVerifyCommand, &Run);
}
