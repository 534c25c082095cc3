// ugrak-verify: plays level solutions headless and says which end at the exit.
//
//   ugrak-verify [--fps N] PACK.lp [LEVEL ...]
//   ugrak-verify [--fps N] --level FILE.vkl --replay FILE.ugr
//   ugrak-verify [--fps N] --level FILE.vkl --record "MOVES" --out FILE.ugr [--pack NAME --number N]
//
// Models come from data.hdp beside this program; the log and temp files go to a temporary
// working folder.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Verifier.h"
#include "Workspace.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "replay/ReplayFiles.h"
#include "rules/LevelStart.h"
#include "world/Game.h"
#include "resources/LevelPacks.h"

namespace fs = std::filesystem;

namespace {

using ug::THeadless;

// Status 2 tells a wrong command line from status 1, which means that a level failed.
int Usage() {
  std::fputs(
      "usage: ugrak-verify [--fps N] PACK.lp [LEVEL ...]\n"
      "       ugrak-verify [--fps N] --level FILE.vkl --replay FILE.ugr\n"
      "       ugrak-verify [--fps N] --level FILE.vkl --record \"MOVES\" --out FILE.ugr "
      "[--pack NAME --number N]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ug::TVerifyOptions options;
  std::string pack, levelFile, replayFile, moves, out, packName;
  int number = 1;
  // Kept apart from moves, so that --record with an empty move list still selects recording.
  bool record = false;
  // Bare arguments after the pack or level file land here: PACK.lp 3 5 runs levels 3 and 5.
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i past the value, so it is not read again as an option; at the end of the line it
    // gives an empty string.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    // A missing or non-numeric value becomes 0, which the check after the loop turns into the
    // usage text.
    if (a == "--fps") options.Fps = std::atof(next().c_str());
    else if (a == "--level") levelFile = next();
    else if (a == "--replay") replayFile = next();
    else if (a == "--record") { record = true; moves = next(); }
    else if (a == "--out") out = next();
    else if (a == "--pack") packName = next();
    else if (a == "--number") number = std::atoi(next().c_str());
    else if (!a.empty() && a[0] == '-') return Usage();
    else if (pack.empty() && levelFile.empty()) pack = a;
    else levels.push_back(std::atoi(a.c_str()));
  }
  if (options.Fps <= 0 || (pack.empty() && levelFile.empty())) return Usage();

  const fs::path data = ug::DataFile();
  // Declared before any game is made, since each one works in this folder, which is removed when
  // main returns.
  const ug::TWorkFolder folder("ugrak-verify", data);
  const fs::path& work = folder.Path();
  int passed = 0, failed = 0;
  double simulated = 0.0;
  const auto start = std::chrono::steady_clock::now();

  // Runs one level in a game of its own, so no state carries over from the level before. Models
  // are loaded before body, which loads the level and returns the verdict. A TProcessExit thrown
  // by the game becomes a failed result, and the remaining levels still run.
  auto runOne = [&](int level, auto&& body) {
    THeadless h(work);
    ug::TVerifyResult r;
    std::string why;
    try {
      if (!ug::LoadVerifierModels(h.Game, data.string(), &why)) {
        r.Reason = "load error: " + why;
      } else {
        r = body(h);
      }
    } catch (const ug::TProcessExit&) {
      r.Reason = "the game crashed (see " + (work / "log.txt").string() + ")";
    }
    std::puts(ug::ResultLine(level, r).c_str());
    (r.Passed ? passed : failed)++;
    // Seconds is set only on a pass, so failed levels add nothing here although their time counts
    // in the wall clock.
    simulated += r.Seconds;
  };

  if (!pack.empty()) {
    const fs::path packPath = fs::absolute(pack);
    const std::string name = packPath.filename().string();
    // The pack is then opened by bare file name, which the game looks up in its working folder.
    fs::copy_file(packPath, work / name, fs::copy_options::overwrite_existing);
    // With no levels named, a short-lived game scans the folder and the pack's own count fills the
    // list: a count of 3 gives 1, 2, 3.
    if (levels.empty()) {
      THeadless h(work);
      ug::ScanLevelPacks(h.Game);
      for (const auto& p : h.Game.Session.LevelPacks) {
        if (p.FileName == name) for (int n = 1; n <= p.LevelCount; ++n) levels.push_back(n);
      }
    }
    for (int level : levels) {
      runOne(level, [&](THeadless& h) { return ug::VerifyPackLevel(h.Game, h.Clock, name, level, options); });
    }
  } else {
    fs::copy_file(levelFile, work / "Levels" / ug::LooseLevelFile, fs::copy_options::overwrite_existing);
    runOne(number, [&](THeadless& h) {
      ug::TGame& g = h.Game;
      ug::LoadLooseLevel(g, packName, number);
      // Recording plays the moves, writes the file and reloads the level, so that playback begins
      // from the start and not from where the recording left the hero.
      if (record) {
        std::string error;
        ug::TVerifyResult r;
        if (!ug::RecordMoves(g, h.Clock, moves, options, &error)) {
          r.Reason = error;
          return r;
        }
        // The text is made from the steps the game has just recorded, so it must be written before
        // the reload clears them.
        if (!ug::WriteFileAtomically(out, ug::ReplayText(g))) {
          r.Reason = "cannot write " + out;
          return r;
        }
        // The recording passes only when playing it back takes the hero out by the exit.
        ug::LoadLooseLevel(g, packName, number);
      }
      // Both modes meet here. A new recording is read back from the file just written, so the
      // check covers that file and not only the steps in memory. The copy's name must match the
      // "replay" given to LoadReplay.
      fs::copy_file(record ? fs::path(out) : fs::path(replayFile), work / "replay.ugr",
                    fs::copy_options::overwrite_existing);
      g.Ui.GameState = ug::gsGame;
      ug::LoadReplay(g, "replay", false);
      return ug::VerifyLoadedSteps(g, h.Clock, options);
    });
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d passed, %d failed\n", passed, failed);
  // Guards the division when no wall time was measured; 600 simulated seconds in 2 wall seconds
  // print as 300.
  std::printf("simulation speed: %.0f simulated seconds per wall second\n", wall > 0 ? simulated / wall : 0.0);
  return failed == 0 ? 0 : 1;
}
