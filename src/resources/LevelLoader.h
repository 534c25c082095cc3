#pragma once
// Level files: finding the text of one in a pack or in the Levels folder.
#include <optional>
#include <string>

#include "world/LevelFile.h"

namespace ug {

struct TGame;

// The text of level number of the pack file packOrFile (a package in the working folder),
// or, with number -1, of the file packOrFile in the "Levels" folder. A missing one is
// logged and refused with its message.
std::optional<std::string> ReadLevelText(TGame& g, const std::string& packOrFile, int number);

// "007.vkl" for 7; empty outside 1..999.
std::string LevelEntryName(int number);
// The most levels a pack can hold: entry names have three digits.
inline constexpr int MaxPackLevels = 999;

}  // namespace ug
