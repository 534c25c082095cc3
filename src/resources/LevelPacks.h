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
  int Order = 0;                      // "order"
  std::string Sky, Clouds, Hills;     // "sky", "clouds", "hills": picture entries
  int Music = 0;                      // "music": level music track 1..4
  std::vector<int> Pars;              // "par.N": level N's proven fewest moves; 0: none
  std::vector<std::string> ParMoves;  // "parmoves.N": a solution of level N in par moves, as a move list
  // "de", "de.N" and the like for the other languages of the game, plain UTF-8.
  struct TLocalTitles {
    std::string Language, Title;
    std::vector<std::string> LevelTitles;
  };
  std::vector<TLocalTitles> LocalTitles;
};

// info.txt as read: the info, or why the pack is skipped; warnings about optional values
// that were left out.
struct TPackInfoRead {
  TPackInfo Info;
  std::optional<std::string> Error;
  std::vector<std::string> Warnings;
};

// Reads info.txt text: "key=value" lines; "ru" the title, "pic" the picture, "levels" the
// number of levels, "ru.N" the title of level N (1..999, coded or plain); "en" and "en.N"
// the English titles, plain; "de" and "de.N" (so for each language of the game but Russian
// and English) its titles in that language, plain UTF-8; "order" the place in the level
// selection (1 or more), "sky", "clouds" and "hills" the pack's background pictures,
// "music" its level music track (1..4), "par.N" the fewest moves level N can be finished
// in (1..9999), as the solver proved it. Other keys are skipped. A pack title code or a
// level count that is no number is an error; a level title, order, music track, par or picture
// name that cannot be used is left out with a warning, since the pack plays as well
// without it.
TPackInfoRead ReadPackInfoText(std::string_view text);

// Empties LevelPacks and the pack pictures, then reads every "*.lp" of the pack folders:
// the packs with an order by it, then the others, each group in name order. A file name
// met again in a later folder is skipped (logged): the name is what save.dat keeps.
void ScanLevelPacks(TGame& g);
// Adds the pack in file name (no folder) from folder (the first pack folder when empty)
// when it is a readable pack; a pack that is not of this game's package version is skipped
// silently, a broken one with a logged error.
void ReadPackInfo(TGame& g, const std::string& fileName, const std::string& folder = {});

// The file of the pack named fileName: the listed pack's, else the first pack folder's
// that holds it, else the name in the first pack folder.
std::string PackFilePath(const TGame& g, const std::string& fileName);

// Shows the background pictures of the pack in file name packOrFile behind the level, or
// data.hdp's for any other level (menu levels, single level files, a pack without its
// own). A picture that cannot be read is logged and data.hdp's shows instead.
void ShowPackBackdrop(TGame& g, const std::string& packOrFile);

// A title with "*" replaced by its decoding: the text between the first two "*" is a run
// of character codes, each followed by "."; nullopt when a code is no number.
std::optional<std::string> DecodePackTitle(std::string_view title);
// A UTF-8 title in that coded form: its code page 1251 codes between "*", so that info.txt
// stays ASCII.
std::string CodedTitle(std::string_view utf8);

}  // namespace ug
