#pragma once
// Replay files in the working folder and the solutions a level pack carries: the steps of
// one level as text.
//
// Format (8-bit text, CR LF): "ZPT replay v0.1"; "pack|level"; the number of steps − 1;
// then one "Kind Name Letter Delay" line per step.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/World.h"

namespace ug {

struct TGame;

enum class TReplayFault {
  None,
  Unknown,      // the first line is no replay header: nothing else was read
  BrokenSteps,  // the step count or a step is unreadable, or lines are missing
};

// A replay file's text as read; a broken file is refused whole.
struct TReplayRead {
  TReplayFault Fault = TReplayFault::None;
  std::string FirstLine;             // "ZPT replay v0.1" in a replay file
  std::optional<std::string> Place;  // line 2, "pack|level"; nullopt when it is missing
  std::vector<TReplay> Steps;        // empty unless Fault is None
};

TReplayRead ReadReplayText(std::string_view text);
// The replay text of place ("pack|level") and steps.
std::string WriteReplayText(std::string_view place, const std::vector<TReplay>& steps);

// Writes ReplaySteps to WorkPath + name + ".ugr" (a plain file name only).
void SaveReplay(TGame& g, const std::string& name);
// Reads WorkPath + name + ".ugr" into ReplaySteps; with check, a file of another pack or
// level is refused with a warning. A broken file leaves ReplaySteps as they were.
void LoadReplay(TGame& g, const std::string& name, bool check);
// Reads the current level's solution from the current pack into ReplaySteps.
void LoadSolution(TGame& g);

// The player's best recording of a pack's level, kept beside records.txt:
// WorkPath + "best/" + the pack's file name without its extension + "-007.ugr".
std::string BestReplayPath(const TGame& g, const std::string& pack, int level);
// Writes ReplaySteps as the level's best (to a temporary file, then renamed); false, logged,
// when it cannot.
bool SaveBestReplay(TGame& g, const std::string& pack, int level);
// The level's best recording, or nullopt when none is kept or it cannot be read (logged).
std::optional<std::vector<TReplay>> LoadBestReplay(TGame& g, const std::string& pack, int level);

// "007.ugr" for level 7; empty from 1000 on.
std::string SolutionEntryName(int level);

// The replay text of the steps, as SaveReplay writes it.
std::string ReplayText(const TGame& g);
// A delay as the files write it: %g with up to 15 significant digits.
std::string FormatDelay(double delay);
// A delay as the files read it: "." or "," as the decimal point, an optional sign, an
// exponent, trailing spaces; 0 for anything else.
double ParseDelay(const std::string& text);

}  // namespace ug
