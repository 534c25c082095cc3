#pragma once
// save.dat: the nine best scores and every pack's progress, as a text stream "savedata" in
// a stream collection.
//
// Text (code page 1251, CR LF): "ZPT SaveData v0.1"; nine "Name|Score" lines; the number
// of packs; one "FileName|CompletedLevels" line per pack.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/Session.h"

namespace ug {

struct TGame;

// What the savedata text holds: the score lines there are (up to nine, in table order)
// and the readable pack lines in file order (a later line of the same pack wins).
struct TSaveRecord {
  std::vector<THighScore> Scores;
  std::vector<TPackProgress> Packs;
};

// nullopt when the text does not start with the savedata header.
std::optional<TSaveRecord> ReadSaveText(std::string_view text);
// The savedata text of record, as save.dat holds it.
std::string WriteSaveText(const TSaveRecord& record);

// Writes save.dat (to a temporary file, then renamed over the old one).
void SaveGameData(TGame& g);
// Reads save.dat, or sets the default table; every pack then opens at least level 1.
// False when save.dat is there but must not be written over.
bool LoadGameData(TGame& g);
// The first pack named exactly fileName gets count as its completed levels.
void SetPackCompleted(TGame& g, const std::string& fileName, int count);

}  // namespace ug
