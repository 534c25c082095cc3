#pragma once
// Replay files in the working folder and the solutions a level pack carries: the steps of
// one level as text.
//
// Format (8-bit text, CR LF): "ZPT replay v0.1"; "pack|level"; the number of steps − 1;
// then one "Kind Name Letter Delay" line per step.
#include <string>
#include <vector>

namespace ug {

struct TGame;

// Writes ReplaySteps to WorkPath + name + ".ugr" (a plain file name only).
void SaveReplay(TGame& g, const std::string& name);
// Reads WorkPath + name + ".ugr" into ReplaySteps; with check, a file of another pack or
// level is refused with a warning. A broken file leaves ReplaySteps as they were.
void LoadReplay(TGame& g, const std::string& name, bool check);
// Reads the current level's solution from the current pack into ReplaySteps.
void LoadSolution(TGame& g);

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
