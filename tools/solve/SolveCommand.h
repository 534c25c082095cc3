#pragma once
// ugrak-solve's command line: its words read into a command, then the files it names
// checked and copied into the working folder.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Inputs.h"
#include "Solver.h"

namespace ug {

struct TSolveCommand {
  TSolveOptions Options;    // without Accept and Progress, which the program sets
  std::string Pack;         // the pack whose levels are searched; empty with LevelFile
  std::vector<int> Levels;  // the pack's levels named; every level when none is
  std::string LevelFile;    // a single level
  std::string Out;          // the folder solutions are written into; empty for none
  bool Progress = false;
  // A recording of play in the level: the search starts where it ends, Wait seconds after
  // its last step, and prints the rest of the way without proving it.
  std::string From;
  double Wait = 0.0;
  std::string Try;  // with From: a move list tried first (TSolveOptions::Try)
};

inline constexpr char SolveUsage[] =
    "usage: ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] PACK.lp [LEVEL ...]\n"
    "       ugrak-solve [--fps N] [--max-states N] [--seconds S] [--out DIR] [--progress] --level FILE.vkl\n"
    "       ugrak-solve [--fps N] [--max-states N] [--seconds S] [--progress] --from REPLAY.ugr [--wait S] [--try "
    "MOVES]\n"
    "                   (--level FILE.vkl | PACK.lp LEVEL)\n"
    "N for --fps from 10 to 1000 (60); --max-states 1 or more (200000); --seconds above 0 (120);\n"
    "LEVEL from 1 to 999\n";

// The command the words after the program's name give, or why they are refused.
std::variant<TSolveCommand, std::string> ParseSolveCommand(const std::vector<std::string>& words);

// Copies the files the command names into work and makes the --out folder: the levels to
// search, or why the files cannot be used.
TStagedLevels StageSolveCommand(const TSolveCommand& c, const std::filesystem::path& work);

}  // namespace ug
