#pragma once
// ugrak-verify's command line: its words read into a command, then the files it names
// checked and copied into the working folder.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Inputs.h"
#include "Verifier.h"

namespace ug {

struct TVerifyCommand {
  TVerifyOptions Options;
  std::string Pack;          // the pack whose own solutions are played; empty with LevelFile
  std::vector<int> Levels;   // the pack's levels named; every level when none is
  std::string LevelFile;     // a single level, with
  std::string ReplayFile;    // the replay to play, or
  bool Record = false;       // the move list Moves to record into Out and play back
  std::string Moves;
  std::string Out;
  std::string PackName;      // the single level plays as level Number of this pack
  int Number = 1;
};

inline constexpr char VerifyUsage[] =
    "usage: ugrak-verify [--fps N] PACK.lp [LEVEL ...]\n"
    "       ugrak-verify [--fps N] --level FILE.vkl --replay FILE.ugr\n"
    "       ugrak-verify [--fps N] --level FILE.vkl --record \"MOVES\" --out FILE.ugr [--pack NAME --number N]\n"
    "N for --fps from 10 to 1000 (60); LEVEL and --number from 1 to 999\n";

// The replay's copy in the working folder is ReplayName + ".ugr", where LoadReplay reads it.
inline constexpr char ReplayName[] = "replay";

// The command the words after the program's name give, or why they are refused.
std::variant<TVerifyCommand, std::string> ParseVerifyCommand(const std::vector<std::string>& words);

// Copies the files the command names into work: the levels to play, or why the files
// cannot be used.
TStagedLevels StageVerifyCommand(const TVerifyCommand& c, const std::filesystem::path& work);

}  // namespace ug
