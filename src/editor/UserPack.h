#pragma once
// The player's own level packs (in TPaths::UserPackPath): the editor adds a level with its
// solution and picture; the level selection lists the pack like any other.
#include <cstddef>
#include <string>

#include "platform/Paths.h"

namespace ug::editor {

struct TUserLevel {
  std::string LevelText;     // the level file (.vkl)
  std::string RussianTitle;  // UTF-8; may be empty
  std::string Title;         // English; may be empty
  std::string Solution;      // a replay's text of the level (placed at the level as added); may be empty
  // The level selection's picture (JPEG): BuildLevelPicture of the level loaded, as the
  // editor has it for test play; may be empty, and the level then shows none.
  std::string Picture;
};

struct TAddResult {
  int Number = 0;      // the level's number in the pack; 0 when it was not added
  std::string Error;   // why not: a fixed Russian text (UTF-8) for Say; empty on success
  std::string Detail;  // what exactly failed, for the log
};

// The file name of the player's pack the editor adds to ("my.lp" unless named).
inline constexpr char DefaultUserPack[] = "my.lp";
// Its picture entry, NAME.tga, must fit a package record's 32 bytes.
inline constexpr size_t MaxUserPackName = 31;

// Adds level as the last level of pack packFile in paths.UserPackPath, making the pack (its
// info.txt with coded titles, its picture) when it does not exist yet. The pack is written
// to a temporary file and renamed over the old one, so a failure leaves it as it was; a pack
// there that cannot be read is left alone and refused, and so is a pack name that is no
// plain "NAME.lp" (at most MaxUserPackName bytes) in that folder.
TAddResult AddToUserPack(const TPaths& paths, const std::string& packFile, const TUserLevel& level);

}  // namespace ug::editor
