#pragma once
// Level files: reading one into the world, and emptying the world before that.
#include <string>
#include <string_view>
#include <vector>

namespace ug {

struct TGame;

// Loads level number of the pack file packOrFile (a package in the working folder), or,
// with number -1, the file packOrFile in the "Levels" folder. A broken file is refused
// with its message; what was read before the broken line stays.
void LoadLevel(TGame& g, const std::string& packOrFile, int number);

// Empties the grids, the level's scene groups, the object lists and the counters.
void LevelReset(TGame& g);

// "007.vkl" for 7; empty outside 1..999.
std::string LevelEntryName(int number);

// Splits text into lines ended by CR LF, CR or LF.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ug
