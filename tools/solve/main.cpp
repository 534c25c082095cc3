// ugrak-solve: finds the shortest solution of levels with the real rules, headless.
//
//   ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] PACK.lp [LEVEL ...]
//   ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] --level FILE.vkl
//   ugrak-solve [...] --from REPLAY.ugr [--wait S] (--level FILE.vkl | PACK.lp LEVEL)
//
// Each solved line is followed by "moves WORDS", the solution as a move list. With --from,
// the search starts where the recording of play in the level ends, S seconds after its
// last step, and the moves are the way on from there: the game's hint.
//
// With --progress, "progress STATES SECONDS" lines come on standard output as a level's
// search starts and then about four times a second, for a program that runs the solver and
// shows how far it is.
//
// With --out, each solution found is written as DIR/NNN.ugr (the pack's solution format)
// and DIR/NNN.moves (a move list), and the recording is played back at 60 and 30 frames a
// second before it counts. Exit status 0 only when every level named is solved; 1 also
// when a file cannot be read or a pack is one the game would not list, 2 for words it does
// not take.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "Moves.h"
#include "Proof.h"
#include "SolveCommand.h"
#include "Solver.h"
#include "ToolMain.h"
#include "Verifier.h"
#include "Workspace.h"
#include "platform/Files.h"
#include "replay/ReplayFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr char Tool[] = "ugrak-solve";

// A line the program running the solver reads as it comes.
void PrintProgress(long states, double seconds) {
  std::printf("progress %ld %.2f\n", states, seconds);
  std::fflush(stdout);
}

bool WriteSolution(const fs::path& out, int level, const std::string& replay, const std::string& moves) {
  char stem[16];
  std::snprintf(stem, sizeof stem, "%03d", level);
  return ug::WriteFileAtomically((out / (std::string(stem) + ".ugr")).string(), replay) &&
         ug::WriteFileAtomically((out / (std::string(stem) + ".moves")).string(), moves + "\n");
}

int Run(const ug::TSolveCommand& c) {
  ug::TSolveOptions options = c.Options;
  if (c.Progress) options.Progress = PrintProgress;
  const fs::path data = ug::DataFile();
  const ug::TWorkFolder folder("ugrak-solve", data);
  const fs::path& work = folder.Path();
  const ug::TStagedLevels staged = ug::StageSolveCommand(c, work);
  if (!staged.Error.empty()) return ug::ToolError(Tool, staged.Error);
  if (!c.From.empty()) {
    const auto text = ug::ReadWholeFile(c.From);
    const ug::TReplayRead read = text ? ug::ReadReplayText(*text) : ug::TReplayRead{};
    if (!text || read.Fault != ug::TReplayFault::None)
      return ug::ToolError(Tool, "cannot read the recording " + c.From);
    options.FromRecording = true;
    options.FromSteps = read.Steps;
    options.AfterSteps = c.Wait;
    const auto tried = ug::SolverMovesOf(c.Try, options.WaitSeconds);
    if (!tried)
      return ug::ToolError(Tool,
                           "--try: not a move list of inputs and " + ug::FormatDelay(options.WaitSeconds) + " s waits");
    options.Try = *tried;
  }

  int solved = 0, unsolved = 0, gaveUp = 0;
  for (const ug::TLevelSource& s : staged.Levels) {
    ug::TSolveResult r;
    std::string replay;
    // A solution counts once its recording plays back to the exit at both frame rates; one
    // from a recording's end is the way on, and only told.
    if (c.From.empty())
      options.Accept = [&](const std::vector<ug::TSolverMove>& moves) {
        const ug::TLevelLoad load = [&](ug::THeadless& h, std::string* why) {
          return ug::LoadLevelSource(h, data.string(), s, why);
        };
        return ug::ProveSolution(work, load, moves, options, &replay).empty();
      };
    try {
      ug::THeadless h(work);
      if (!ug::LoadLevelSource(h, data.string(), s, &r.Why)) {
        r.Outcome = ug::TSolveOutcome::Refused;
      } else {
        r = ug::SolveLevel(h.Game, h.Clock, options);
      }
    } catch (const ug::TProcessExit&) {
      r.Outcome = ug::TSolveOutcome::Refused;
      r.Why = "the game stopped on this level";
    }
    std::puts(ug::SolveLine(s.Level, r).c_str());
    if (r.Outcome == ug::TSolveOutcome::Solved) {
      std::printf("moves %s\n", ug::MoveWords(r.Moves, options.WaitSeconds).c_str());
    }
    if (r.Outcome == ug::TSolveOutcome::Solved && !c.Out.empty() &&
        !WriteSolution(c.Out, s.Level, replay, ug::MoveWords(r.Moves, options.WaitSeconds))) {
      std::printf("level %d: cannot write the solution to %s\n", s.Level, c.Out.c_str());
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

}  // namespace

int main(int argc, char** argv) {
  return ug::ToolMain(argc, argv, Tool, ug::SolveUsage, &ug::ParseSolveCommand, &Run);
}
