#pragma once
// The player's game across levels: the packs and their progress, lives and score, high
// scores, and what the command line asked for.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/Language.h"
#include "world/LevelBests.h"

namespace ug {

struct TLevelPack {
  std::string FileName;  // names the pack in save.dat, replays and the command line
  std::string Title;
  std::string Picture;
  std::int32_t LevelCount = 0;
  std::int32_t CompletedLevels = 0;
  std::vector<std::string> LevelTitles;  // by level number from 1; may be shorter
  std::string TitleEnglish;              // empty: the Russian title is shown
  std::vector<std::string> LevelTitlesEnglish;
  std::int32_t Order = 0;  // place in the level selection; 0: after the ordered packs
  // The pack's own background pictures (entries of the pack, shown behind its levels in
  // place of data.hdp's) and level music track (1..4); empty or 0: the game's own.
  std::string Sky{}, Clouds{}, Hills{};
  std::int32_t Music = 0;
  std::string Path{};  // where the file was found
  std::vector<std::int32_t> Pars{};  // by level number from 1; 0 or past the end: no par
  std::vector<std::string> ParMoves{};  // by level number from 1: a solution in par moves, as a move list
  // Titles in the other languages (info.txt's "de", "de.N", ...), in the font's page; a
  // language without them shows the English titles, then the Russian.
  struct TLocalTitles {
    std::string Language, Title;
    std::vector<std::string> LevelTitles;
  };
  std::vector<TLocalTitles> LocalTitles{};
  // Level's proven fewest moves, when the pack knows it.
  std::optional<int> ParOf(int level) const {
    if (level < 1 || static_cast<size_t>(level) > Pars.size() || Pars[static_cast<size_t>(level - 1)] < 1) {
      return std::nullopt;
    }
    return Pars[static_cast<size_t>(level - 1)];
  }
};

// A pack's line in save.dat: its file name and its completed levels.
struct TPackProgress {
  std::string FileName;
  std::int32_t Completed = 0;
};

struct THighScore {
  std::string Name;
  std::int32_t Score = 0;
};

// The player's game across levels: packs and progress, lives and score, high scores.
struct TSession {
  std::vector<TLevelPack> LevelPacks;
  // Every pack's progress save.dat holds, listed this run or not: a pack that is missing
  // or unreadable for a while finds its progress when it comes back (world/PackProgress.h).
  std::vector<TPackProgress> PackProgress;
  std::vector<std::string> SkippedPacks;  // packs the last scan could not read (logged why)
  std::array<THighScore, 9> HighScores{};
  // Every level's best run (records.txt); false when a damaged file could not be moved aside.
  std::vector<TLevelBest> Bests;
  bool BestsWritable = true;
  std::int32_t Lives = 0;
  std::int32_t Score = 0;
  std::int32_t ScorePending = 0;
  std::int32_t LevelScore = 0;
  bool HungerFrozen = false;     // debug: the bar does not drain
  bool SolutionWatched = false;  // the level is being finished by its solution: no points
  // A level named on the command line, played when the intro ends instead of the menu:
  // a pack file and its level number, or a file of the Levels folder with number -1.
  std::string StartLevelFile;
  int StartLevelNumber = -1;
  std::optional<TLanguage> StartLanguage;  // from the command line: this run's language
  std::optional<TLanguage> SystemLanguage;  // from the environment: when config.ini names none
  // A level file or notation named by --edit: the editor opens it when the intro ends.
  std::optional<std::string> StartEditFile;
  std::int32_t CurrentPack = 0;
  std::int32_t CurrentLevel = 0;
  // Set when the player asked to quit; the main loop then runs the close sequence.
  bool CloseRequested = false;
};

}  // namespace ug
