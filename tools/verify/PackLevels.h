#pragma once
// Whether a level pack file can be played, read as the game reads it when it lists the
// packs, but saying why not where the game only logs that it skipped the pack.
#include <string>

namespace ug {

// The number of levels of a pack, or why it is no playable pack.
struct TPackLevels {
  int Count = 0;
  std::string Error;  // empty for a playable pack
};

// Reads the package's header and directory, its info.txt and its picture. The level count
// must be 1 or more, and every level up to it an entry of the pack (001.vkl ...) that lies
// inside the file, so a count the pack cannot hold is refused before anything loops over it.
TPackLevels ReadPackLevels(const std::string& file);

}  // namespace ug
