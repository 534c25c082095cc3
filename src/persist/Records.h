#pragma once
// records.txt beside save.dat: the best run of every level finished (world/LevelBests.h).
// A file of its own, so a damaged one is kept aside and rebuilt without touching save.dat.
//
// Text (UTF-8, LF): "Ugrak records 1", then one "Pack|Level|Moves|Seconds|Score|Medal" line
// a level (Medal: 0 none, 1 bronze, 2 silver, 3 gold). A line the reader cannot use is
// skipped; a later line of the same level wins.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/LevelBests.h"

namespace ug {

struct TGame;

// nullopt when the text does not start with the header.
std::optional<std::vector<TLevelBest>> ReadRecordsText(std::string_view text);
std::string WriteRecordsText(const std::vector<TLevelBest>& bests);

// Reads records.txt into the session; a missing one is an empty record, a damaged one is
// moved aside (records.txt.bad) and logged, and the game starts a new one.
void LoadRecords(TGame& g);
// Writes records.txt (to a temporary file, then renamed over the old one).
void SaveRecords(TGame& g);

}  // namespace ug
