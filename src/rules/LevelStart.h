#pragma once
// Starting a level: from its file, or from a level already read; and the steps a restart
// shares with a start.
#include <string>
#include <string_view>

#include "world/LevelFile.h"

namespace ug {

struct TGame;

// Loads level number of the pack file packOrFile (a package in the working folder), or,
// with number -1, the file packOrFile in the "Levels" folder, and starts it. A broken file
// is refused with its message; what was read before the broken line stays.
void LoadLevel(TGame& g, const std::string& packOrFile, int number);
// Starts the level file text in the world LevelReset has emptied (the editor's levels).
void StartLevelText(TGame& g, std::string_view text);

// Puts level into the emptied world (grids, hints, models, scene objects, hero, counters)
// and starts it. brokenLine, when given, is reported once what came before it stands.
void StartLevel(TGame& g, const TLevelRecord& level, const TLevelError* brokenLine = nullptr);

// Loads level 1, 2 or 3 of the resource file at random, behind the main menu.
void LoadMenuBackgroundLevel(TGame& g);

// --- Steps a restart repeats ---

// The hunger bar full, the score shown, the camera still, nothing near the hero.
void ResetPlayPanel(TGame& g);
// The hero waits on his start cell, facing the player.
void PlaceHeroAtStart(TGame& g);
// The snow falls and the level number drops in, when it is shown.
void AnnounceLevel(TGame& g);

}  // namespace ug
