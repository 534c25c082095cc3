#pragma once
// The player's own level packs (in TPaths::UserPackPath): the editor adds a level with its
// solution and picture; the level selection lists the pack like any other.
#include <string>

#include "platform/Paths.h"

namespace ug::editor {

struct TUserLevel {
  std::string LevelText;     // the level file (.vkl)
  std::string RussianTitle;  // UTF-8; may be empty
  std::string Title;         // English; may be empty
  std::string Solution;      // the pack's solution entry (a replay's text); may be empty
};

struct TAddResult {
  int Number = 0;      // the level's number in the pack; 0 when it was not added
  std::string Error;   // why not (Russian, UTF-8, for Say, then the detail), empty on success
};

// The file name of the player's pack the editor adds to ("my.lp" unless named).
inline constexpr char DefaultUserPack[] = "my.lp";

// Adds level as the last level of pack packFile in paths.UserPackPath, making the pack (its
// info.txt with coded titles, its picture) when it does not exist yet. The pack is written
// to a temporary file and renamed over the old one, so a failure leaves it as it was; a pack
// there that cannot be read is left alone and refused.
TAddResult AddToUserPack(const TPaths& paths, const std::string& packFile, const TUserLevel& level);

}  // namespace ug::editor
