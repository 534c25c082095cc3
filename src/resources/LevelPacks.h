#pragma once
// Level packs: "*.lp" packages in the working folder, each with info.txt, a picture and
// numbered levels.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ug {

struct TGame;

// What a pack's info.txt says.
struct TPackInfo {
  std::string Title;    // decoded
  std::string Picture;  // the picture entry's name
  int LevelCount = 0;
  std::vector<std::string> LevelTitles;  // decoded, by level number from 1; may be shorter
  std::string TitleEnglish;              // "en", plain text
  std::vector<std::string> LevelTitlesEnglish;  // "en.N"
};

// info.txt as read: the info, or why the pack is skipped.
struct TPackInfoRead {
  TPackInfo Info;
  std::optional<std::string> Error;
};

// Reads info.txt text: "key=value" lines; "ru" the title, "pic" the picture, "levels" the
// number of levels, "ru.N" the title of level N (1..999, coded or plain); "en" and "en.N"
// the English titles, plain. A pack title
// code or a level count that is no number is an error; a level title that cannot be read
// is left out, since the pack plays as well without it.
TPackInfoRead ReadPackInfoText(std::string_view text);

// Empties LevelPacks and the pack pictures, then reads every "*.lp" in name order.
void ScanLevelPacks(TGame& g);
// Adds the pack in file name (no folder) when it is a readable pack; a pack that is not
// of this game's package version is skipped silently, a broken one with a logged error.
void ReadPackInfo(TGame& g, const std::string& fileName);

// A title with "*" replaced by its decoding: the text between the first two "*" is a run
// of character codes, each followed by "."; nullopt when a code is no number.
std::optional<std::string> DecodePackTitle(std::string_view title);

}  // namespace ug
