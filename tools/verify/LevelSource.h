#pragma once
// Loading the level a tool plays, the one way both tools load it, so what one refuses the
// other refuses too.
#include <string>

#include "Workspace.h"

namespace ug {

// Level Level of pack file Pack in the working folder; with Pack empty, the loose level
// Levels/level.vkl played as level Level of the pack named PackName (empty for none).
struct TLevelSource {
  std::string Pack;
  std::string PackName;
  int Level = 1;
};

// Loads data.hdp's models and the level, in play at its start. False, with the loader's
// own message in *why, when the loader refuses the level or shows any message about it:
// the game would stop there for the player too.
bool LoadLevelSource(THeadless& h, const std::string& data, const TLevelSource& s, std::string* why);

}  // namespace ug
